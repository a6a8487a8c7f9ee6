list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/calibrazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form20.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form21.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form23.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmprintview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sezione_condizioni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tabulato.cpp)

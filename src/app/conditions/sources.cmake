list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/apri_editore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preparazione.cpp)

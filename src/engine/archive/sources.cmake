list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aggiornamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/estrazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/risultati.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statistiche.cpp)

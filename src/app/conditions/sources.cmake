list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/archivio_condizioni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/condizioni_colonne.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form3_schede.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/impostazioni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pezzi_schede.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preparazione.cpp)

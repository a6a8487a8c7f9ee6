list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aggiorna_archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comando_aggiorna_archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/evidenziazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finestrastatistiche.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form12.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form13.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form15.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form25.cpp)

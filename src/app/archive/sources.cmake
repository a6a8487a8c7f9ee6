list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aggiorna_archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comando_aggiorna_archivio.cpp)

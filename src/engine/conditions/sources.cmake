list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/analisi_archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parametri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rapporto_errori.cpp
  ${CMAKE_CURRENT_LIST_DIR}/valutatore.cpp)

list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/archivio_pronostici.cpp
  ${CMAKE_CURRENT_LIST_DIR}/generatore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verifica.cpp)

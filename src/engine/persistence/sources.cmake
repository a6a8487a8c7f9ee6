list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/file_matrice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_sicuro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_sistema.cpp)

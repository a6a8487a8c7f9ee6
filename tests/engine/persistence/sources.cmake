list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_cp1252.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_file_matrice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_file_sistema.cpp)

list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/limite_memoria.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_file_matrice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_file_sicuro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_file_sistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_identita_file.cpp)

list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_comandi_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_file_matrici.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_quote_sistema.cpp)

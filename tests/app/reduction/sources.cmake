list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_riduzione_ortogonale.cpp)

list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_sviluppo.cpp)

list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_quote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_schedine.cpp)

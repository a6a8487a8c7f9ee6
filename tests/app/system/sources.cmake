list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_form11.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form24.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form7.cpp)

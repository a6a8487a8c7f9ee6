list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_form14.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_frmstatistiche.cpp)

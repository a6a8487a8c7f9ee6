list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_documento_stampa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_anteprima.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form20.cpp)

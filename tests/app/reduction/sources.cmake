list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_riduzione_ortogonale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form27.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form28.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_installa_matrici.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form4.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_aspetto_riduzione.cpp)

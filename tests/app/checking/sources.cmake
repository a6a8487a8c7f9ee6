list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_form6.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form9.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_salva_esito.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_aspetto_spoglio.cpp)

list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_impostazioni_condizioni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sviluppo_editore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_aspetto_form3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_campi_form3.cpp)

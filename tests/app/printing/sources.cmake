list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_anteprima.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_collegamenti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_condizioni_colonne.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_documento_stampa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form20.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form23.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sezione_condizioni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_tabulato.cpp)

list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_accorpa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_codifica_testo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_colonna_manuale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_cp1252.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_informazioni_sistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_numero_semplice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_parallelo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_versione.cpp)

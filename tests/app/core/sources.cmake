list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_colonne.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_dialoghi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_domande.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_piattaforma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_registro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_rete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_servizi_programma.cpp)

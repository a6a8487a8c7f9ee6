list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/pronostico_letterale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_generatore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_statistiche_pronostici.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_verifica.cpp)

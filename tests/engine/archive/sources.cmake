list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/database_spedito.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_aggiornamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_database_spedito.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_estrazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_risultati.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_statistiche.cpp)

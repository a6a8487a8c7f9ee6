list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_accorpa_comandi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_avvio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_comandi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_comandi_riduzione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_contrasto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_cornici.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_guida.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_nuova_versione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_percorso.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_premuti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pronostico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_proprietari.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sistema_modificato.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sistema_sostituito.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_sviluppo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_tastiera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_uscita.cpp)

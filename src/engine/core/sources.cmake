list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/accorpa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/casuale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codifica_testo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colonna_manuale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colonne.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cp1252.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formato.cpp
  ${CMAKE_CURRENT_LIST_DIR}/informazioni_sistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numero_semplice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parallelo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/testo_colonna.cpp
  ${CMAKE_CURRENT_LIST_DIR}/versione.cpp)

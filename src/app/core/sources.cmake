list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clessidra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/esito_riduzione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contesto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/domanda_salvataggio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cornice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form17.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modellocolonne.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pulsanti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quote_sistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/riquadro_avanzamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/servizi_programma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/visualizzazione.cpp)

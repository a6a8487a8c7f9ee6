list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/avvia_riduzione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conclusione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/copertura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/garanzia_matrice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/corsa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regolazioni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/riduzione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sistemi_predefiniti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sottoinsiemi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verifica_matrici.cpp)
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/chiavi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ortogonale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sviluppo_ridotto.cpp)

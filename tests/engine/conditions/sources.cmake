list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/analisi_letterale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_analisi_archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/valutatore_letterale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_rapporto_errori.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_valutatore.cpp)

list(APPEND APP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/test_aggiorna_archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_comando_aggiorna_archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form12.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form13.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form15.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_form25.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_import_archivio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_pagina_risultati.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_settimane.cpp)

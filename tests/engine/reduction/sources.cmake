list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/riferimento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/riferimento_copertura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_conteggi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_copertura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_graduatoria.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_riduzione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_garanzia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_garanzia_matrice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_matrici_spedite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_verifica_matrici.cpp)
list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ortogonale_letterale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ortogonale.cpp)

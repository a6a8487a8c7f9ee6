list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/accorpa_comandi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avvio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comandiriduzione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comando_sviluppo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmctrlschermo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmownmnu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmsplash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gestionesistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/griglia_pronostico.cpp)

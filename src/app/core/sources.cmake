list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/avvio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contesto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form17.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmctrlschermo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmownmnu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmsplash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gestionesistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/segnaposto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/servizi_programma.cpp)

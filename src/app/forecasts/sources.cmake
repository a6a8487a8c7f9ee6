list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/form14.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmstatistiche.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pronostici.cpp)

list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/comandi_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_matrici.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sistema_salvato.cpp)

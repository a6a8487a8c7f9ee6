list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/file_matrici.cpp)

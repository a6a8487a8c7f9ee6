list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/estrazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statistiche.cpp)

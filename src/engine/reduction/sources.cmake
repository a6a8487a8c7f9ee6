list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/riduzione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sottoinsiemi.cpp)

list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/impaginazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schedine.cpp)

list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/percentuali.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schedine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spoglio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vincite.cpp)

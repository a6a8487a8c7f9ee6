set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cartella.cpp
  ${CMAKE_CURRENT_LIST_DIR}/database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messaggi.cpp)

list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/riferimento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_riduzione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_garanzia.cpp)

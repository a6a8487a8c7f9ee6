list(APPEND ENGINE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/percentuali_letterali.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spoglio_letterale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_percentuali.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_spoglio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_vincite.cpp)

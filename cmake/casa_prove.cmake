# Run by the test casa_prove before every other test: empties the scratch folder that stands for
# the user's home in the tests (HOME and the XDG settings, cache, data and state folders).
# Usage: cmake -DCASA=<folder> -P casa_prove.cmake
if(NOT CASA)
  message(FATAL_ERROR "CASA not set")
endif()
file(REMOVE_RECURSE "${CASA}")
foreach(sotto home config cache data state)
  file(MAKE_DIRECTORY "${CASA}/${sotto}")
endforeach()

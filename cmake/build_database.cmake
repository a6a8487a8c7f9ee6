# Runs each SQL file, in order, into the database OUT.
foreach(f ${SQL_FILES})
  execute_process(COMMAND ${SQLITE3} -bail ${OUT} INPUT_FILE ${f} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 failed on ${f}: ${err}")
  endif()
endforeach()

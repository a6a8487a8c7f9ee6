# Builds archivio.db from data/*.sql (schema, initial rows, archive of draws) with the sqlite3 tool,
# and places it next to the executable.
find_program(SQLITE3_TOOL sqlite3 REQUIRED)
set(QUINTORA_DB_FILE ${CMAKE_BINARY_DIR}/archivio.db)
file(GLOB QUINTORA_DB_SQL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.sql)
list(SORT QUINTORA_DB_SQL)
add_custom_command(
  OUTPUT ${QUINTORA_DB_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QUINTORA_DB_FILE}.tmp
  COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3_TOOL} -DOUT=${QUINTORA_DB_FILE}.tmp
          "-DSQL_FILES=${QUINTORA_DB_SQL}" -P ${CMAKE_SOURCE_DIR}/cmake/build_database.cmake
  COMMAND ${CMAKE_COMMAND} -E rename ${QUINTORA_DB_FILE}.tmp ${QUINTORA_DB_FILE}
  DEPENDS ${QUINTORA_DB_SQL} ${CMAKE_SOURCE_DIR}/cmake/build_database.cmake
  COMMENT "Building archivio.db"
  VERBATIM)
add_custom_target(shipped_database ALL DEPENDS ${QUINTORA_DB_FILE})

# The matrix library that ships with the program (data/matrici: the crossword files *.cru and the
# reduction matrices *.mtr, made by tools/genera_matrici.cpp) goes to the folder matrici next to
# the executable, and the generator is built so that the files can be made again.
file(GLOB QUINTORA_MATRICI CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/matrici/*.cru
     ${CMAKE_SOURCE_DIR}/data/matrici/*.mtr)
set(QUINTORA_MATRICI_DIR ${CMAKE_BINARY_DIR}/matrici)
set(QUINTORA_MATRICI_STAMP ${CMAKE_BINARY_DIR}/matrici.stamp)
add_custom_command(
  OUTPUT ${QUINTORA_MATRICI_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUINTORA_MATRICI_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUINTORA_MATRICI} ${QUINTORA_MATRICI_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${QUINTORA_MATRICI_STAMP}
  DEPENDS ${QUINTORA_MATRICI}
  COMMENT "Placing the matrix library"
  VERBATIM)
add_custom_target(shipped_matrici ALL DEPENDS ${QUINTORA_MATRICI_STAMP})

# Built, never run by the build or the tests: the files it makes are data, kept in the repository.
find_package(Threads REQUIRED)
add_executable(genera_matrici ${CMAKE_SOURCE_DIR}/tools/genera_matrici.cpp)
target_link_libraries(genera_matrici PRIVATE quintora_flags Threads::Threads)

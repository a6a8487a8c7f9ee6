# One Google Benchmark executable per file listed here.
set(BENCHMARKS
  ${CMAKE_SOURCE_DIR}/bench/bench_accorpa.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_aggiornamento.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_colonne.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_file_import.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_file_sistema.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_garanzia_matrice.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_percentuali.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_riduzione.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_spoglio.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_statistiche.cpp
  ${CMAKE_SOURCE_DIR}/bench/bench_sviluppo.cpp)
foreach(b ${BENCHMARKS})
  get_filename_component(name ${b} NAME_WE)
  add_executable(${name} ${b})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE quintora_engine benchmark::benchmark benchmark::benchmark_main)
endforeach()

# Benchmarks of the windows' models, which need Qt.
add_executable(bench_griglia ${CMAKE_SOURCE_DIR}/bench/bench_griglia.cpp)
target_link_libraries(bench_griglia PRIVATE quintora_app benchmark::benchmark benchmark::benchmark_main)

# Recording a long listing into the page store (needs Qt and a QApplication of its own).
add_executable(bench_stampa ${CMAKE_SOURCE_DIR}/bench/bench_stampa.cpp)
target_link_libraries(bench_stampa PRIVATE quintora_app benchmark::benchmark)

# The back-test's replays read the archive of the shipped database.
add_executable(bench_pronostici ${CMAKE_SOURCE_DIR}/bench/bench_pronostici.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine/archive/database_spedito.cpp)
target_include_directories(bench_pronostici PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/engine)
target_compile_definitions(bench_pronostici PRIVATE QUINTORA_SHIPPED_DB="${QUINTORA_DB_FILE}")
target_link_libraries(bench_pronostici PRIVATE quintora_engine SQLite::SQLite3 benchmark::benchmark
  benchmark::benchmark_main)
add_dependencies(bench_pronostici shipped_database)

# Reading a results page and the update from it: a local server and a copy of the shipped database.
add_executable(bench_pagina_risultati ${CMAKE_SOURCE_DIR}/bench/bench_pagina_risultati.cpp)
target_include_directories(bench_pagina_risultati PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
target_compile_definitions(bench_pagina_risultati PRIVATE QUINTORA_SHIPPED_DB="${QUINTORA_DB_FILE}")
target_link_libraries(bench_pagina_risultati PRIVATE quintora_app benchmark::benchmark)
add_dependencies(bench_pagina_risultati shipped_database)

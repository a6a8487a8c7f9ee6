set(PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aggiornamenti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archivio_zip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/leggi_impostazione.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagina_risultati.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rete.cpp)

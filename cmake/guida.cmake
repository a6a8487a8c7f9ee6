# The player's guide: data/guida/guida.md (with the pictures beside it) laid out by the tool
# tools/genera_guida.cpp into guida.pdf next to the executable, where the toolbar's help button
# opens it. The tool needs no display: it runs on Qt's offscreen platform.
set(QUINTORA_GUIDA_SORGENTE ${CMAKE_SOURCE_DIR}/data/guida/guida.md)
file(GLOB QUINTORA_GUIDA_IMMAGINI CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/guida/*.png)
set(QUINTORA_GUIDA_PDF ${CMAKE_BINARY_DIR}/guida.pdf)

add_executable(genera_guida ${CMAKE_SOURCE_DIR}/tools/genera_guida.cpp)
target_link_libraries(genera_guida PRIVATE quintora_flags Qt6::Gui)

# In a sanitizer build the tool is built with the sanitizers too; the leaks of the platform's
# font libraries at exit are not the guide's concern.
add_custom_command(
  OUTPUT ${QUINTORA_GUIDA_PDF}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:genera_guida> ${QUINTORA_GUIDA_SORGENTE} ${QUINTORA_GUIDA_PDF}
  DEPENDS genera_guida ${QUINTORA_GUIDA_SORGENTE} ${QUINTORA_GUIDA_IMMAGINI}
  COMMENT "Writing the player's guide guida.pdf"
  VERBATIM)
add_custom_target(shipped_guida ALL DEPENDS ${QUINTORA_GUIDA_PDF})

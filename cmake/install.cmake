# cmake --install: the programs in bin/, the graphics library and the decoder
# program in <libdir>/vesk/, the demo game in share/vesk/, the desktop entry,
# icon, file types and AppStream metainfo in their standard places, the user
# guide and the copyright in share/doc/vesk/, the man pages and the bash
# completion. platform/editor_dir.cpp finds the installed files through the
# relative folders set in the top-level CMakeLists.txt.
set(VESK_PROGRAMS vesk-cli vesk-packer gpfpack vesk-demogen)
if(TARGET vesk-editor)
  list(PREPEND VESK_PROGRAMS vesk-editor)
endif()
install(TARGETS ${VESK_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zorbex RUNTIME DESTINATION ${VESK_INSTALL_PROGRAM_FILES_DIR})
# Loaded with dlopen by path, never linked: a plain data file to the loader.
install(TARGETS vesk LIBRARY DESTINATION ${VESK_INSTALL_PROGRAM_FILES_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The demo game vesk-demogen wrote into the build's bin/ (not its loose
# pack members).
install(FILES
  ${VESK_BIN_DIR}/VESK.GPF ${VESK_BIN_DIR}/REDALERT.MIX ${VESK_BIN_DIR}/CONQUER.MIX
  ${VESK_BIN_DIR}/EXPAND.MIX ${VESK_BIN_DIR}/TEMPERAT.MIX ${VESK_BIN_DIR}/SNOW.MIX
  ${VESK_BIN_DIR}/INTERIOR.MIX
  DESTINATION ${VESK_INSTALL_DATA_DIR})
install(DIRECTORY ${VESK_BIN_DIR}/democd ${VESK_BIN_DIR}/samples
  DESTINATION ${VESK_INSTALL_DATA_DIR})

set(VESK_HELP_DIR ${CMAKE_SOURCE_DIR}/shell/gui/help)
if(TARGET vesk-editor)
  # The build tree's desktop entry names the build's editor; this one the
  # installed program on the PATH.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/vesk-editor.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${VESK_HELP_DIR}/vesk-editor.svg
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
  install(FILES ${VESK_HELP_DIR}/vesk-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages RENAME vesk.xml)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/vesk-editor.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
endif()
install(FILES ${VESK_HELP_DIR}/vesk-guide.html ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${VESK_INSTALL_GUIDE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vesk-cli.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME vesk-cli)

# The man pages and the changelog, compressed as Debian wants them.
file(GLOB VESK_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.[1-9])
set(VESK_COMPRESSED_DOCS "")
foreach(page ${VESK_MAN_PAGES} ${CMAKE_SOURCE_DIR}/packaging/changelog)
  get_filename_component(name ${page} NAME)
  set(gz ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9 -n -c ${page} > ${gz}
    DEPENDS ${page}
    COMMENT "Compressing ${name}")
  list(APPEND VESK_COMPRESSED_DOCS ${gz})
  if(name MATCHES "\\.([1-9])$")
    install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1})
  else()
    install(FILES ${gz} DESTINATION ${VESK_INSTALL_GUIDE_DIR})
  endif()
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${VESK_COMPRESSED_DOCS})

# cmake --build build --target package: build/vesk_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VESK developers")
set(CPACK_PACKAGE_CONTACT "VESK developers <vesk@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scenario and map editor for Red Alert")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "VESK opens the 1996 real-time-strategy game's scenario files (*.ini) and\n\
multiplayer maps (*.mpr), draws the map with the game's own tiles and\n\
sprites, places and edits structures, units, vessels, infantry and trees,\n\
edits the scenario settings and saves the file back in the game's format.\n\
It ships with a small demo game; vesk-packer builds the data from your own\n\
copy of the game. The package also holds vesk-cli, which reads, renders and\n\
edits scenarios from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)

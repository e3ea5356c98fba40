# What turns the built launcher into a program people install or download: the Windows exe's
# resources (icon, version, manifest), the install rules, and the players' zip; the icon
# itself is drawn by the top CMakeLists.txt. Included by it before the tests, which check what
# it makes (tests/CMakeLists.txt).

if(WIN32)
  # The exe's resources: its icon (what Explorer, the taskbar and SDL's window class show),
  # its version for the file's Properties, and the manifest that declares the DPI awareness
  # SDL's hint asks for, the modern look of the Open/Save dialogs, the Windows versions it
  # was made for and that it needs no elevation.
  enable_language(RC)
  set(QUEL_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  set(QUEL_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
  set(QUEL_RESOURCE_DIR ${CMAKE_BINARY_DIR}/generated/resources)
  set(QUEL_ICON_FILE ${QUEL_ICON_DIR}/quel-launcher.ico)
  set(QUEL_MANIFEST_FILE ${QUEL_RESOURCE_DIR}/quel-launcher.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/assets/windows/quel-launcher.manifest.in ${QUEL_MANIFEST_FILE} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/assets/windows/quel-launcher.rc.in
                 ${QUEL_RESOURCE_DIR}/quel-launcher.rc @ONLY)
  target_sources(quel-launcher PRIVATE ${QUEL_RESOURCE_DIR}/quel-launcher.rc)
  # windres reads the icon and the manifest, which the build does not see in the script.
  set_source_files_properties(${QUEL_RESOURCE_DIR}/quel-launcher.rc PROPERTIES
    OBJECT_DEPENDS "${QUEL_ICON_FILE};${QUEL_MANIFEST_FILE}")
  add_dependencies(quel-launcher quel-launcher-icons)

  # The players' package is flat: the exe and a short text, ready to be put beside quel.exe.
  install(TARGETS quel-launcher RUNTIME DESTINATION .)
  configure_file(${CMAKE_SOURCE_DIR}/assets/windows/players-readme.txt.in
                 ${CMAKE_BINARY_DIR}/generated/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/generated/README.txt DESTINATION .)

  # tools/windows-package runs cpack after building only the launcher.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME "Quellmire launcher")
  set(CPACK_PACKAGE_VENDOR "Quellmire")
  set(CPACK_PACKAGE_FILE_NAME "quellmire-launcher-${PROJECT_VERSION}-windows-x64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
  set(CPACK_STRIP_FILES ON)  # the symbol table is of no use to players
  include(CPack)

else()
  # Two installs, each writing the list of what it put there and a script that removes exactly
  # that, so an uninstall needs neither this build folder nor guesses.
  # - System-wide (cmake --install build --prefix /usr/local, or a DESTDIR stage): the launcher
  #   in a folder of its own with its fonts, where the game's package puts quel.exe too, and a
  #   link in bin/ for the command line.
  # - Into a game's folder (cmake --install build --component game --prefix <the game's folder>):
  #   the launcher and its fonts beside quel.exe, the desktop entry and icons in the user's menu,
  #   named after the game's folder.
  # Neither replaces a file no install of the launcher made (install-linux-begin.cmake.in).
  # Both strip the program (at the end of the install).
  set(QUEL_APP_DIR lib/quellmire)
  set(QUEL_FONT_NAMES arial.ttf arialbd.ttf)
  list(TRANSFORM QUEL_FONT_NAMES PREPEND ${CMAKE_BINARY_DIR}/quel-launcher-fonts/ OUTPUT_VARIABLE QUEL_FONT_FILES)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/install-linux-begin.cmake.in
                 ${CMAKE_BINARY_DIR}/generated/install-linux-begin.cmake @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/install-linux-end.cmake.in
                 ${CMAKE_BINARY_DIR}/generated/install-linux-end.cmake @ONLY)
  # Each install writes its own list beside the launcher. CMake's copy in the build folder would
  # only make an install by another user than the build's fail at its very end, every file
  # installed: the one made as root for the packages, installed by the player into their game.
  foreach(manifest install_manifest.txt install_manifest_game.txt)
    file(CREATE_LINK /dev/null ${CMAKE_BINARY_DIR}/${manifest} SYMBOLIC)
  endforeach()

  # System-wide: the default component.
  install(CODE "set(QUEL_INSTALL_KIND system)")
  install(SCRIPT ${CMAKE_BINARY_DIR}/generated/install-linux-begin.cmake)
  install(TARGETS quel-launcher RUNTIME DESTINATION ${QUEL_APP_DIR})
  install(FILES ${QUEL_FONT_FILES} DESTINATION ${QUEL_APP_DIR}/quel-launcher-fonts)
  foreach(size ${QUEL_ICON_PNG_SIZES})
    install(FILES ${QUEL_ICON_DIR}/quel-launcher-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quel-launcher.png)
  endforeach()
  install(SCRIPT ${CMAKE_BINARY_DIR}/generated/install-linux-end.cmake)

  # Into a game's folder: only when asked for by name. The user's menu is outside the prefix,
  # so the icons are copied by the end script rather than by install(FILES).
  install(CODE "set(QUEL_INSTALL_KIND game)" COMPONENT game EXCLUDE_FROM_ALL)
  install(SCRIPT ${CMAKE_BINARY_DIR}/generated/install-linux-begin.cmake COMPONENT game EXCLUDE_FROM_ALL)
  install(TARGETS quel-launcher RUNTIME DESTINATION . COMPONENT game EXCLUDE_FROM_ALL)
  install(FILES ${QUEL_FONT_FILES} DESTINATION quel-launcher-fonts COMPONENT game EXCLUDE_FROM_ALL)
  install(SCRIPT ${CMAKE_BINARY_DIR}/generated/install-linux-end.cmake COMPONENT game EXCLUDE_FROM_ALL)
endif()

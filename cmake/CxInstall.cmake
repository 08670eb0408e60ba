# Install rules and the Debian package (`make package`, CPack with dpkg-shlibdeps).
#
# The installed tree is <prefix>/bin beside <prefix>/share/cx4410/languages: the program finds its
# shipped language files there, and the presence of that folder tells it that it runs installed
# (and so keeps its workspace per user, never in the bin folder).

set(CX_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

# Manual pages are installed compressed, as Debian keeps them.
function(cx_manual_page page)
  set(_gz ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${CX_DATA_DIR}/man/${page} ${_gz}
    DEPENDS ${CX_DATA_DIR}/man/${page}
    COMMENT "Compressing the manual page ${page}" VERBATIM)
  string(REPLACE "." "_" _target ${page})
  add_custom_target(man_${_target} ALL DEPENDS ${_gz})
  install(FILES ${_gz} DESTINATION share/man/man1)
endfunction()

install(TARGETS cx4410-cli RUNTIME DESTINATION bin)
cx_manual_page(cx4410-cli.1)
install(FILES ${CX_DATA_DIR}/completion/cx4410-cli DESTINATION share/bash-completion/completions)
install(FILES README.md DESTINATION share/doc/cx4410)

# Whatever language files and flag pictures the source tree ships; a file added later is picked
# up by the next build (the glob is checked on every build).
file(GLOB CX_SHIPPED_LANGUAGES CONFIGURE_DEPENDS ${CX_DATA_DIR}/languages/*.lng ${CX_DATA_DIR}/languages/*.bmp)
install(DIRECTORY DESTINATION share/cx4410/languages)
if(CX_SHIPPED_LANGUAGES)
  install(FILES ${CX_SHIPPED_LANGUAGES} DESTINATION share/cx4410/languages)
endif()

if(CX_BUILD_GUI)
  install(TARGETS cx4410 RUNTIME DESTINATION bin)
  # Found by the program relative to its own folder (bin/../lib/cx4410).
  install(TARGETS cx4410-http LIBRARY DESTINATION lib/cx4410)
  cx_manual_page(cx4410.1)
  install(FILES ${CX_DATA_DIR}/cx4410.desktop DESTINATION share/applications)
  install(FILES ${CX_DATA_DIR}/icons/cx4410.svg DESTINATION share/icons/hicolor/scalable/apps)

  # The PNG sizes are rendered from the one drawing.
  find_program(CX_RSVG_CONVERT rsvg-convert)
  if(NOT CX_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) renders the program's icon; "
                        "install it or configure with -DCX_BUILD_GUI=OFF")
  endif()
  set(_pngs)
  foreach(size 16 22 24 32 48 64 128 256)
    set(_png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/cx4410.png)
    add_custom_command(OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${CX_RSVG_CONVERT} -w ${size} -h ${size} -o ${_png} ${CX_DATA_DIR}/icons/cx4410.svg
      DEPENDS ${CX_DATA_DIR}/icons/cx4410.svg
      COMMENT "Rendering the ${size}x${size} icon")
    install(FILES ${_png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    list(APPEND _pngs ${_png})
  endforeach()
  add_custom_target(cx4410_icons ALL DEPENDS ${_pngs})
endif()

# One version for the program, its --version and the package.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/core/shell/Product.h _version_line REGEX "Program_Version = ")
string(REGEX MATCH "\"([^\"]+)\"" _ ${_version_line})
set(CX_PROGRAM_VERSION ${CMAKE_MATCH_1})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cx4410)
set(CPACK_PACKAGE_VERSION ${CX_PROGRAM_VERSION})
set(CPACK_PACKAGE_VENDOR "CX4410 developers")
set(CPACK_PACKAGE_CONTACT "CX4410 developers <cx4410@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator of the GX4410 CANopen / KNX gateway")
# The summary above is the first line of the package's description; this is its body.
set(CPACK_PACKAGE_DESCRIPTION
  "Builds the configuration of a GX4410 gateway step by step: communication
parameters, the KNX group-object table, the CANopen SDO server, SDO client and
PDO tables, the EDS file and the configuration image that the external updater
writes into the gateway. Includes cx4410-cli for checking, compiling and
inspecting configurations without a window.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Installed as a desktop program: the executable, the manual, the menu entry,
# the software-centre description, the icon in every size of the theme and
# scalable, the man page and the bash completion. `cpack -G DEB` in the build
# folder (or scripts/package) makes the Debian package of the same files.
include(GNUInstallDirs)
set(QUORVANE_APP_ID org.quorvane.Quorvane)
set(desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
set(generated ${CMAKE_BINARY_DIR}/generated)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/QUORVAN.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane)
install(FILES ${desktop}/${QUORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${desktop}/${QUORVANE_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${QUORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${desktop}/icons/${QUORVANE_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUORVANE_APP_ID}.png)
endforeach()
install(FILES ${desktop}/icons/${QUORVANE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/resources/shell/quorvane.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quorvane)

# The man page carries the version; it is installed compressed, as man
# pages are.
find_program(GZIP gzip REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/docs/quorvane.1 ${generated}/quorvane.1 @ONLY)
add_custom_command(OUTPUT ${generated}/quorvane.1.gz
  COMMAND ${GZIP} -9 -n -c ${generated}/quorvane.1 > ${generated}/quorvane.1.gz
  DEPENDS ${generated}/quorvane.1 VERBATIM)
add_custom_target(quorvane_man_page ALL DEPENDS ${generated}/quorvane.1.gz)
install(FILES ${generated}/quorvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package. Its dependencies come from the binary (dpkg-shlibdeps),
# beside the fonts the program draws with.
set(package ${CMAKE_SOURCE_DIR}/resources/package)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR ${QUORVANE_DEVELOPER})
set(CPACK_PACKAGE_CONTACT "${QUORVANE_DEVELOPER} <${QUORVANE_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "invoicing for a small business")
file(READ ${package}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# xdg-utils: mail opens the desktop's mail program through xdg-email and xdg-mime.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Folders the package makes are rwxr-xr-x whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Debian's copyright file and the changelog, compressed as Debian keeps it.
configure_file(${package}/changelog ${generated}/changelog @ONLY)
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${GZIP} -9 -n -c ${generated}/changelog > ${generated}/changelog.gz
  DEPENDS ${generated}/changelog VERBATIM)
add_custom_target(quorvane_changelog ALL DEPENDS ${generated}/changelog.gz)
install(FILES ${package}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvane)
include(CPack)

# The Debian package: cpack -G DEB in the build folder. Its library dependencies are read off the
# installed binaries by dpkg-shlibdeps, so they name the SDL2 and PNG runtime packages the build
# really links; the panel's font package is named here.
set(CPACK_PACKAGE_NAME varnok)
set(CPACK_PACKAGE_VENDOR "The VARNOK developers")
# The project's own address: the package names no person.
set(VARNOK_MAINTAINER "The VARNOK developers <developers@varnok.org>")
set(CPACK_PACKAGE_CONTACT "${VARNOK_MAINTAINER}")
# Debian's synopsis is a phrase that starts with no article; the lines below stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven editor for electronic circuit diagrams")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "VARNOK draws circuit diagrams on a grid of 8 x 8 pixel cells, each holding\n"
    "a glyph of a table of 8,192 small bitmaps: a font, libraries of circuit\n"
    "symbols and glyphs the user draws. It runs in a window showing a 320 x 200\n"
    "four-colour screen scaled up, prints on eight-pin dot-matrix printers and\n"
    "can be driven by key scripts without a display.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's panel reads its font from the system's package at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The CUPS client (lp, lpstat) to set up and look at the queues the cups printer target prints to.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, cups-client")
set(CPACK_STRIP_FILES ON)
# What Debian's helpers would add or change: packaging/finish-package.cmake.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog
               @ONLY)
set(CPACK_VARNOK_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog)
set(CPACK_VARNOK_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/finish-package.cmake)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What software centres list: the AppStream metainfo, with this version as its release.
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.varnok.varnok.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/org.varnok.varnok.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/org.varnok.varnok.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
include(CPack)

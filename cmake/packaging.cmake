# The Debian package: cpack -G DEB in the build folder. Its library dependencies are read off the
# installed binaries by dpkg-shlibdeps, so they name the SDL2 and PNG runtime packages the build
# really links; the panel's font package is named here.
set(CPACK_PACKAGE_NAME varnok)
set(CPACK_PACKAGE_VENDOR "The VARNOK developers")
set(CPACK_PACKAGE_CONTACT "The VARNOK developers <varnok@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "VARNOK draws circuit diagrams on a grid of 8 x 8 pixel cells, each holding a glyph of a\n"
    "table of 8,192 small bitmaps: a font, libraries of circuit symbols and glyphs the user\n"
    "draws. It runs in a window showing a 320 x 200 four-colour screen scaled up, prints on\n"
    "eight-pin dot-matrix printers and can be driven by key scripts without a display.")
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
include(CPack)

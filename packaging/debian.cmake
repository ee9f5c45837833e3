# A Debian package of what `cmake --install` puts in place; its dependencies
# come from the shared libraries the binary really links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME julia-catalogue)
set(CPACK_PACKAGE_VENDOR "julia-catalogue")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Catalogue of Julia sets picked on the Mandelbrot set")
# Lines of the long description stay within 80 columns of a terminal.
set(CPACK_PACKAGE_DESCRIPTION "Pick a point c on a fixed picture of the Mandelbrot set, the catalogue,
with the mouse or the arrow keys, and the program draws the filled Julia set
of c beside it, pixel by pixel. Its texts are in Italian; the manual page is
in Italian and English.")
set(CPACK_PACKAGE_CONTACT "${JULIA_CATALOGUE_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Built for another processor (cmake/toolchains/), the package is that
# processor's; dpkg-shlibdeps then reads its libraries when DEB_HOST_ARCH
# names it too (scripts/release.sh sets it).
if(CMAKE_CROSSCOMPILING AND JULIA_CATALOGUE_CROSS_DEBIAN_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${JULIA_CATALOGUE_CROSS_DEBIAN_ARCH})
endif()
# Not libraries, so shlibdeps cannot see them: the page opener, the stand-in
# face, and the plugin Qt needs on a Wayland session.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${JULIA_CATALOGUE_SITE_ADDRESS}")
# The same bytes from every build of the same sources: the members' times
# from the sources (cmake/packagetime.cmake), folders 0755 whatever the umask.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packagetime.cmake)
set(CPACK_JULIA_CATALOGUE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

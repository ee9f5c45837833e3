# 64-bit POWER, little-endian (Debian's ppc64el: POWER8).
set(JULIA_CATALOGUE_CROSS_PROCESSOR ppc64le)
set(JULIA_CATALOGUE_CROSS_TRIPLET powerpc64le-linux-gnu)
set(JULIA_CATALOGUE_CROSS_QEMU qemu-ppc64le)
set(JULIA_CATALOGUE_CROSS_DEBIAN_ARCH ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

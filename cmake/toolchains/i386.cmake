# 32-bit x86 (Debian's i386: i686). The compiler's default arithmetic is the
# x87's; the build turns to SSE2 (see the floating-point settings in the
# top-level CMakeLists.txt).
set(JULIA_CATALOGUE_CROSS_PROCESSOR i686)
set(JULIA_CATALOGUE_CROSS_TRIPLET i686-linux-gnu)
set(JULIA_CATALOGUE_CROSS_QEMU qemu-i386)
set(JULIA_CATALOGUE_CROSS_DEBIAN_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# 32-bit ARM with hardware floating point (Debian's armhf: armv7-a,
# VFPv3-D16), the Raspberry Pi 2 and later under a 32-bit system.
set(JULIA_CATALOGUE_CROSS_PROCESSOR arm)
set(JULIA_CATALOGUE_CROSS_TRIPLET arm-linux-gnueabihf)
set(JULIA_CATALOGUE_CROSS_QEMU qemu-arm)
set(JULIA_CATALOGUE_CROSS_DEBIAN_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# 64-bit ARM (Debian's arm64: armv8-a), the Raspberry Pi 3, 4 and 5 under a
# 64-bit system.
set(JULIA_CATALOGUE_CROSS_PROCESSOR aarch64)
set(JULIA_CATALOGUE_CROSS_TRIPLET aarch64-linux-gnu)
set(JULIA_CATALOGUE_CROSS_QEMU qemu-aarch64)
set(JULIA_CATALOGUE_CROSS_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

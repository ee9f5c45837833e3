# Cross-compiles for another processor with Debian's cross compiler for it
# (package g++-<triplet>, GCC 12) and runs the build's programs, the tests
# among them, under qemu user-mode emulation (package qemu-user) against the
# compiler's own target libraries in /usr/<triplet>. No foreign dpkg
# architecture is needed. The including file sets:
#   JULIA_CATALOGUE_CROSS_PROCESSOR  CMAKE_SYSTEM_PROCESSOR's value
#   JULIA_CATALOGUE_CROSS_TRIPLET    the GNU triplet of the compiler
#   JULIA_CATALOGUE_CROSS_QEMU       the qemu-<cpu> program for it
#   JULIA_CATALOGUE_CROSS_DEBIAN_ARCH   Debian's name of the processor, the
#                                    package's architecture
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${JULIA_CATALOGUE_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${JULIA_CATALOGUE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${JULIA_CATALOGUE_CROSS_TRIPLET}-g++)

# Inside a Debian system that has the processor's multiarch packages (the
# root scripts/cross-root.sh makes, with Qt for arm64 and armhf), the
# libraries and headers are the system's own, under /usr/lib/<triplet> and
# /usr/include/<triplet>, where the cross compiler looks: Qt's build tools
# (moc, rcc, uic) are the build machine's, pkg-config is asked under the
# processor's name, and the emulator finds the processor's loader in /.
# Elsewhere the compiler's own target libraries in /usr/<triplet> are all.
if(EXISTS /usr/lib/${JULIA_CATALOGUE_CROSS_TRIPLET}/libc.so.6)
    execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
        OUTPUT_VARIABLE _build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${_build_multiarch}/cmake)
    set(PKG_CONFIG_EXECUTABLE /usr/bin/${JULIA_CATALOGUE_CROSS_TRIPLET}-pkg-config)
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${JULIA_CATALOGUE_CROSS_QEMU} -L /)
else()
    # Libraries and headers of the target only; programs of the build machine.
    set(CMAKE_FIND_ROOT_PATH /usr/${JULIA_CATALOGUE_CROSS_TRIPLET})
    set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
    # -L: where the emulated program's loader and shared libraries are found.
    set(CMAKE_CROSSCOMPILING_EMULATOR
        /usr/bin/${JULIA_CATALOGUE_CROSS_QEMU} -L /usr/${JULIA_CATALOGUE_CROSS_TRIPLET})
endif()

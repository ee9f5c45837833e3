# Cross-compiles the Windows edition for 64-bit Windows with Debian's mingw-w64
# compilers of the posix thread model (the win32 model has no std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(JULIA_CATALOGUE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${JULIA_CATALOGUE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${JULIA_CATALOGUE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${JULIA_CATALOGUE_MINGW_TRIPLET}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${JULIA_CATALOGUE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Windows edition, cross-compiled with mingw-w64 (cmake/mingw-w64-toolchain.cmake):
# the core, the form and the Win32 + GDI front end, one static executable.

# The rounding of the core to whole numbers (std::nearbyint) is a call into
# mingw's x87 code unless the compiler may use SSE4.1's roundsd, which rounds
# half to even as the core asks; the pictures stay the same to the bit.
enable_language(RC)

# The one name a user sees of the Windows edition, the one the window's
# caption starts with, wherever Windows shows a program's name: the
# program's and the installer's VERSIONINFO, the installer's title, the
# program folder, the Start menu, the list of installed programs
# (win32/packaging.cmake). Their copyright, in Italian as all their texts.
set(JULIA_CATALOGUE_DISPLAY_NAME "Cataloga gli insiemi di Julia")
string(SUBSTRING "${JULIA_CATALOGUE_RELEASE_DATE}" 0 4 _release_year)
set(JULIA_CATALOGUE_COPYRIGHT "© ${_release_year} gli autori di julia-catalogue")
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-msse4.1>)
# One executable that needs no DLL of the compiler's: libstdc++, libgcc and
# winpthread linked in.
add_link_options(-static)
# The same bytes from every build of the same sources: no link time in the
# PE headers (the checksum then follows the contents alone).
add_link_options(LINKER:--no-insert-timestamp)

# Tests of Windows programs run under Wine, each in the build folder's own
# prefix and home (tests/win32/wine.sh).
find_program(JULIA_CATALOGUE_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(JULIA_CATALOGUE_WINE64 wine64)
if(BUILD_TESTING)
    if(NOT JULIA_CATALOGUE_WINE64)
        message(FATAL_ERROR "wine64 (packages wine and wine64) runs the Windows edition's tests")
    endif()
    set(JULIA_CATALOGUE_WINE_HOME ${CMAKE_BINARY_DIR}/wine-home)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_SOURCE_DIR}/tests/win32/wine.sh ${JULIA_CATALOGUE_WINE64} ${JULIA_CATALOGUE_WINE_HOME})
endif()

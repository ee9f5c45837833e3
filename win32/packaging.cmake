# The Windows edition's packages: a portable ZIP archive (cpack -G ZIP) and an
# installer for 64-bit Windows (cpack -G NSIS), each with the program, its
# licence and a short read-me in Italian.

# The texts with Windows' line ends, which Notepad before Windows 10 1809
# needs to show their lines (neither holds an @ for configure_file to read).
set(_windows_texts ${PROJECT_BINARY_DIR}/windows-texts)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${_windows_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/win32/LEGGIMI.txt ${_windows_texts}/LEGGIMI.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${_windows_texts}/LICENSE.txt ${_windows_texts}/LEGGIMI.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME julia-catalogue)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cataloga gli insiemi di Julia")
set(CPACK_PACKAGE_FILE_NAME "julia-catalogue-${PROJECT_VERSION}-windows-x64")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES OFF) # stripped when linked: the host's strip knows no PE files

# One name a user sees (JULIA_CATALOGUE_DISPLAY_NAME, win32/windows-settings.cmake):
# the installer's title, the program folder, the Start-menu folder and entry,
# the entry in Windows' list of installed programs, and the publisher. The
# registry key under which Windows lists it keeps the package's name, which
# no version changes, so that a new installer finds the old copy.
set(CPACK_PACKAGE_VENDOR "${JULIA_CATALOGUE_DISPLAY_NAME}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${JULIA_CATALOGUE_DISPLAY_NAME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY julia-catalogue)
set(CPACK_NSIS_PACKAGE_NAME "${JULIA_CATALOGUE_DISPLAY_NAME}")
set(CPACK_NSIS_DISPLAY_NAME "${JULIA_CATALOGUE_DISPLAY_NAME}")
set(CPACK_JULIA_CATALOGUE_UNINSTALL_ENTRY "Disinstalla ${JULIA_CATALOGUE_DISPLAY_NAME}")

# The installer: 64-bit and Unicode (makensis makes a 32-bit one unless told,
# which a 64-bit Windows without its 32-bit part cannot run), into the
# 64-bit program folder, with a Start-menu entry and an uninstaller, all in
# Italian: the project's own NSIS script (win32/NSIS.template.in, found
# first through CMAKE_MODULE_PATH) with its texts (win32/installer-texts.nsh).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The program's icon, made in win32/ (whose JULIA_CATALOGUE_ICO this scope
# does not see), on both.
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/win32/julia-catalogue.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/win32/julia-catalogue.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "julia-catalogue.exe")
set(CPACK_NSIS_URL_INFO_ABOUT "${JULIA_CATALOGUE_SITE_ADDRESS}")
set(CPACK_JULIA_CATALOGUE_NSIS_TEXTS ${PROJECT_SOURCE_DIR}/win32/installer-texts.nsh)
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/win32)

# The installer's own VERSIONINFO, as the program's: the version in four
# parts, the product and what the file does (in NSIS' single quotes, which
# CPackConfig.cmake passes through as they are).
set(_nsis_versioninfo "
  VIProductVersion '${PROJECT_VERSION}.0'
  VIFileVersion '${PROJECT_VERSION}.0'
  VIAddVersionKey /LANG=1040 'ProductName' '${JULIA_CATALOGUE_DISPLAY_NAME}'
  VIAddVersionKey /LANG=1040 'ProductVersion' '${PROJECT_VERSION}'
  VIAddVersionKey /LANG=1040 'FileVersion' '${PROJECT_VERSION}'
  VIAddVersionKey /LANG=1040 'FileDescription' 'Installazione di ${JULIA_CATALOGUE_DISPLAY_NAME} ${PROJECT_VERSION}'
  VIAddVersionKey /LANG=1040 'CompanyName' '${CPACK_PACKAGE_VENDOR}'
  VIAddVersionKey /LANG=1040 'LegalCopyright' '${JULIA_CATALOGUE_COPYRIGHT}'
  VIAddVersionKey /LANG=1040 'Comments' '${JULIA_CATALOGUE_SITE_ADDRESS}'")
# The same bytes from every build of the same sources: makensis stores no
# file times (SetDateSave off), and the files go in, and the uninstaller
# deletes them, in the order of their names rather than of a folder listing
# (win32/sortedpackage.cmake, run once the files are staged).
set(_nsis_reproducible "
  SetDateSave off")
string(APPEND CPACK_NSIS_DEFINES "${_nsis_reproducible}${_nsis_versioninfo}")
# The uninstaller, written by makensis from the installer's own program, is
# described as what it is (win32/uninstaller-description.pl, which the
# template runs; CPackConfig.cmake would not keep a double quote here).
find_program(JULIA_CATALOGUE_PERL perl REQUIRED)
set(CPACK_JULIA_CATALOGUE_PERL "${JULIA_CATALOGUE_PERL}")
# The members' times from the sources, not the packaging (cmake/packagetime.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packagetime.cmake)
set(CPACK_JULIA_CATALOGUE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/win32/sortedpackage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/win32/sortedpackage.cmake)

include(CPack)

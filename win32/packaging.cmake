# The Windows edition's packages: a portable ZIP archive (cpack -G ZIP) and an
# installer for 64-bit Windows (cpack -G NSIS), each with the program, its
# licence and a short read-me in Italian.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/win32/LEGGIMI.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME julia-catalogue)
set(CPACK_PACKAGE_VENDOR "julia-catalogue")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cataloga gli insiemi di Julia")
set(CPACK_PACKAGE_FILE_NAME "julia-catalogue-${PROJECT_VERSION}-windows-x64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "julia-catalogue")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES OFF) # stripped when linked: the host's strip knows no PE files

# The installer: 64-bit and Unicode (makensis makes a 32-bit one unless told,
# which a 64-bit Windows without its 32-bit part cannot run), into the
# 64-bit program folder, with a Start-menu entry and an uninstaller.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "julia-catalogue")
set(CPACK_NSIS_DISPLAY_NAME "julia-catalogue ${PROJECT_VERSION}")
# The program's icon, made in win32/ (whose JULIA_CATALOGUE_ICO this scope
# does not see), on both.
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/win32/julia-catalogue.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/win32/julia-catalogue.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "julia-catalogue.exe")
set(CPACK_NSIS_URL_INFO_ABOUT "${JULIA_CATALOGUE_SITE_ADDRESS}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_PACKAGE_EXECUTABLES "julia-catalogue" "Catalogo degli insiemi di Julia")

# The installer in Italian, as the program is: NSIS's Italian for every page
# of the installer and the uninstaller, the Start-menu entry that
# uninstalls named in Italian, the program's own name as publisher and in
# the footer. CPack's own NSIS script, with Italian its only language, the
# uninstaller's entry renamed and a footer of its own (CPack's writes a
# /TRIM option that makensis takes on Windows alone), is the one CPack
# finds first (CMAKE_MODULE_PATH).
set(CPACK_PACKAGE_VENDOR "Cataloga gli insiemi di Julia")
set(nsis_template_folder ${PROJECT_BINARY_DIR}/nsis-template)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(REGEX REPLACE "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
       "  !insertmacro MUI_LANGUAGE \"Italian\"\n" italian "${nsis_template}")
string(REPLACE "@CPACK_NSIS_BRANDING_TEXT_CODE@" "BrandingText \"${CPACK_PACKAGE_VENDOR} @CPACK_PACKAGE_VERSION@\""
       italian "${italian}")
string(REPLACE "\\Uninstall.lnk" "\\Disinstalla @CPACK_NSIS_PACKAGE_NAME@.lnk" italian "${italian}")
string(REPLACE "\"Install Options\" \"Choose options for installing @CPACK_NSIS_PACKAGE_NAME@\""
       "\"Opzioni di installazione\" \"Scegli le opzioni per installare @CPACK_NSIS_PACKAGE_NAME@\""
       italian "${italian}")
string(REGEX MATCHALL "MUI_LANGUAGE \"[A-Za-z]+\"" languages "${italian}")
string(FIND "${italian}" "Disinstalla @CPACK_NSIS_PACKAGE_NAME@.lnk" renamed)
if(NOT languages STREQUAL "MUI_LANGUAGE \"Italian\"" OR renamed EQUAL -1 OR italian MATCHES "Uninstall\\.lnk"
   OR NOT italian MATCHES "BrandingText")
    message(FATAL_ERROR "CPack's NSIS script (${CMAKE_ROOT}) is not the one this build makes Italian")
endif()
file(WRITE ${nsis_template_folder}/NSIS.template.in "${italian}")
list(PREPEND CMAKE_MODULE_PATH ${nsis_template_folder})

string(SUBSTRING "${JULIA_CATALOGUE_RELEASE_DATE}" 0 4 _release_year)
# The installer's own VERSIONINFO, as the program's: the version in four
# parts, the product and what the file does (in NSIS' single quotes, which
# CPackConfig.cmake passes through as they are).
set(_nsis_versioninfo "
  VIProductVersion '${PROJECT_VERSION}.0'
  VIFileVersion '${PROJECT_VERSION}.0'
  VIAddVersionKey /LANG=1040 'ProductName' 'julia-catalogue'
  VIAddVersionKey /LANG=1040 'ProductVersion' '${PROJECT_VERSION}'
  VIAddVersionKey /LANG=1040 'FileVersion' '${PROJECT_VERSION}'
  VIAddVersionKey /LANG=1040 'FileDescription' 'Installazione di julia-catalogue ${PROJECT_VERSION}'
  VIAddVersionKey /LANG=1040 'CompanyName' '${CPACK_PACKAGE_VENDOR}'
  VIAddVersionKey /LANG=1040 'LegalCopyright' '${_release_year} the julia-catalogue authors'
  VIAddVersionKey /LANG=1040 'Comments' '${JULIA_CATALOGUE_SITE_ADDRESS}'")
# The same bytes from every build of the same sources: makensis stores no
# file times (SetDateSave off), and the files go in, and the uninstaller
# deletes them, in the order of their names rather than of a folder listing
# (win32/sortedpackage.cmake, run once the files are staged).
set(_nsis_reproducible "
  SetDateSave off")
string(APPEND CPACK_NSIS_DEFINES "${_nsis_reproducible}${_nsis_versioninfo}")
# The members' times from the sources, not the packaging (cmake/packagetime.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packagetime.cmake)
set(CPACK_JULIA_CATALOGUE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/win32/sortedpackage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/win32/sortedpackage.cmake)

include(CPack)

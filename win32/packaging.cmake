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
set(CPACK_NSIS_MUI_ICON ${JULIA_CATALOGUE_ICO})
set(CPACK_NSIS_MUI_UNIICON ${JULIA_CATALOGUE_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME "julia-catalogue.exe")
set(CPACK_NSIS_URL_INFO_ABOUT "${JULIA_CATALOGUE_SITE_ADDRESS}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_PACKAGE_EXECUTABLES "julia-catalogue" "Catalogo degli insiemi di Julia")
include(CPack)

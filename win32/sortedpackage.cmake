# Run by cpack for the Windows packages: once the files are staged (as one
# of CPACK_PRE_BUILD_SCRIPTS) and once the packages are made (as one of
# CPACK_POST_BUILD_SCRIPTS). Either way the files go into a package in the
# order of their names, never in the order a folder lists them, which
# differs from one file system, or one copy of the tree, to another.

# The staged files, relative to the staging folder, in the order of their names.
function(staged_files out root)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
    list(SORT files)
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

if(NOT DEFINED CPACK_PACKAGE_FILES)
    # Staged: for the installer, the files it installs and the uninstaller
    # deletes, one by one, in place of makensis' own walk of the folder.
    if(CPACK_GENERATOR STREQUAL "NSIS")
        staged_files(files "${CPACK_TEMPORARY_DIRECTORY}")
        set(install "")
        set(delete "")
        set(folders "")
        set(current ".")
        foreach(file IN LISTS files)
            get_filename_component(folder "${file}" DIRECTORY)
            if(folder STREQUAL "")
                set(folder ".")
            else()
                list(APPEND folders "${folder}")
            endif()
            string(REPLACE "/" "\\" windows_file "${file}")
            string(REPLACE "/" "\\" windows_folder "${folder}")
            if(NOT folder STREQUAL current)
                string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
                set(current "${folder}")
            endif()
            string(APPEND install "  File \"\${INST_DIR}\\${windows_file}\"\n")
            string(APPEND delete "  Delete \"$INSTDIR\\${windows_file}\"\n")
        endforeach()
        # Where the template goes on: shortcuts start in the program's folder.
        if(NOT current STREQUAL ".")
            string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
        endif()
        # Every folder's parents too, the deepest removed first.
        set(all_folders "")
        foreach(folder IN LISTS folders)
            while(NOT folder STREQUAL "")
                list(APPEND all_folders "${folder}")
                get_filename_component(folder "${folder}" DIRECTORY)
            endwhile()
        endforeach()
        list(REMOVE_DUPLICATES all_folders)
        list(SORT all_folders)
        list(REVERSE all_folders)
        set(remove "")
        foreach(folder IN LISTS all_folders)
            string(REPLACE "/" "\\" windows_folder "${folder}")
            string(APPEND remove "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
        endforeach()
        set(CPACK_NSIS_FULL_INSTALL "${install}")
        set(CPACK_NSIS_DELETE_FILES "${delete}")
        set(CPACK_NSIS_DELETE_DIRECTORIES "${remove}")
    endif()
else()
    # Made: the ZIP archive written again from the staged folder, its
    # members in the order of their names (the times and modes as cpack
    # writes them: SOURCE_DATE_EPOCH where it is set, the file's own
    # otherwise).
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        if(package MATCHES "\\.zip$")
            get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
            get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
            staged_files(files "${CPACK_TEMPORARY_DIRECTORY}")
            list(TRANSFORM files PREPEND "${top}/")
            file(REMOVE "${package}")
            execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${package}" --format=zip -- ${files}
                WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
endif()

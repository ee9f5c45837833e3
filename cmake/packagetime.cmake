# Read by cpack before it makes any package (CPACK_PROJECT_CONFIG_FILE), so
# that a package holds the same bytes whenever and wherever it is made: every
# member's time is the sources' own, SOURCE_DATE_EPOCH where it is set, else
# the time of the last commit of the tree it was built from; and the ZIP
# archive's DOS times, which are local times, are written in UTC.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    find_program(_git git NO_CACHE)
    if(_git)
        execute_process(COMMAND "${_git}" -C "${CPACK_JULIA_CATALOGUE_SOURCE_DIR}" log -1 --format=%ct
            OUTPUT_VARIABLE _commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE _status ERROR_QUIET)
        if(_status EQUAL 0 AND _commit_time MATCHES "^[0-9]+$")
            set(ENV{SOURCE_DATE_EPOCH} "${_commit_time}")
        endif()
    endif()
endif()
set(ENV{TZ} UTC)

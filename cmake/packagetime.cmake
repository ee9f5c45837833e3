# Read by cpack before it makes any package (CPACK_PROJECT_CONFIG_FILE), so
# that a package holds the same bytes whenever and wherever it is made, by
# scripts/release.sh or by hand from any build folder: every member's time
# is the sources' own (scripts/source-time.sh: SOURCE_DATE_EPOCH where it is
# set, else the last commit's time of the tree the build came from, else the
# tree's release date); and the ZIP archive's DOS times, which are local
# times, are written in UTC.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    find_program(_bash bash NO_CACHE REQUIRED)
    execute_process(COMMAND "${_bash}" "${CPACK_JULIA_CATALOGUE_SOURCE_DIR}/scripts/source-time.sh"
        "${CPACK_JULIA_CATALOGUE_SOURCE_DIR}"
        OUTPUT_VARIABLE _source_time OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0 OR NOT _source_time MATCHES "^[0-9]+$")
        message(FATAL_ERROR "The sources' time is not known (scripts/source-time.sh): ${_source_time}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${_source_time}")
endif()
set(ENV{TZ} UTC)

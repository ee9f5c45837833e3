# The Debian changelog made from CHANGELOG.md (Keep a Changelog's form):
# one entry for each released version, newest first, its items in the same
# words, without Markdown's backticks, wrapped to 78 columns; the Unreleased
# section is left out. The newest release must be the project's version and
# day, so that the package, its changelog and its AppStream data agree.
#     julia_catalogue_debian_changelog(CHANGELOG OUT)
# reads PROJECT_VERSION, JULIA_CATALOGUE_RELEASE_DATE and
# JULIA_CATALOGUE_PACKAGE_CONTACT.

# A release's day at noon UTC, as the changelog's trailer writes it (RFC 2822,
# English day and month names).
function(_julia_catalogue_changelog_date day out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C TZ=UTC date -u -d "${day} 12:00:00" "+%a, %d %b %Y %H:%M:%S +0000"
        OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${date}" PARENT_SCOPE)
endfunction()

# One item as "  * " and its words, broken at spaces before column 79.
function(_julia_catalogue_changelog_item text out)
    string(REPLACE "`" "" text "${text}")
    string(REPLACE " " ";" words "${text}")
    set(lines "")
    set(line "  *")
    foreach(word IN LISTS words)
        if(word STREQUAL "")
            continue()
        endif()
        string(LENGTH "${line} ${word}" length)
        if(length GREATER 78 AND NOT line STREQUAL "  *" AND NOT line STREQUAL "   ")
            string(APPEND lines "${line}\n")
            set(line "   ")
        endif()
        string(APPEND line " ${word}")
    endforeach()
    string(APPEND lines "${line}\n")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(julia_catalogue_debian_changelog changelog out)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
    file(READ "${changelog}" text)
    # CMake's lists are cut at semicolons: the text's own are held apart.
    string(ASCII 1 semicolon)
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    list(APPEND lines "## [end]")

    set(result "")
    set(versions "")
    set(version "")
    set(item "")
    set(entry "")
    foreach(line IN LISTS lines)
        set(ends_item FALSE)
        if(line MATCHES "^## " OR line MATCHES "^### " OR line MATCHES "^- " OR line STREQUAL "")
            set(ends_item TRUE)
        endif()
        if(ends_item AND NOT item STREQUAL "")
            _julia_catalogue_changelog_item("${item}" lines_of_item)
            string(APPEND entry "${lines_of_item}")
            set(item "")
        endif()
        if(line MATCHES "^## ")
            if(NOT version STREQUAL "")
                if(entry STREQUAL "")
                    message(FATAL_ERROR "${changelog}: the release ${version} lists no change")
                endif()
                _julia_catalogue_changelog_date("${day}" date)
                if(NOT result STREQUAL "")
                    string(APPEND result "\n")
                endif()
                string(APPEND result "julia-catalogue (${version}) unstable; urgency=medium\n\n${entry}\n"
                                     " -- ${JULIA_CATALOGUE_PACKAGE_CONTACT}  ${date}\n")
                list(APPEND versions "${version} ${day}")
            endif()
            set(version "")
            set(entry "")
            if(line MATCHES "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
                set(version "${CMAKE_MATCH_1}")
                set(day "${CMAKE_MATCH_2}")
            elseif(NOT line MATCHES "^## \\[(Unreleased|end)\\]$")
                message(FATAL_ERROR "${changelog}: \"${line}\" is neither \"## [Unreleased]\" nor "
                                    "\"## [MAJOR.MINOR.PATCH] - YYYY-MM-DD\"")
            endif()
        elseif(version STREQUAL "")
            # The title, the introduction and the Unreleased section.
        elseif(line MATCHES "^- (.*)$")
            set(item "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  +([^ ].*)$" AND NOT item STREQUAL "")
            string(APPEND item " ${CMAKE_MATCH_1}")
        elseif(NOT line STREQUAL "" AND NOT line MATCHES "^### (Added|Changed|Deprecated|Removed|Fixed|Security)$")
            message(FATAL_ERROR "${changelog}: in the release ${version}, \"${line}\" is no item (\"- \", "
                                "its next lines indented) nor a heading of Keep a Changelog's kinds")
        endif()
    endforeach()

    if(versions STREQUAL "")
        message(FATAL_ERROR "${changelog} names no released version")
    endif()
    list(GET versions 0 newest)
    if(NOT newest STREQUAL "${PROJECT_VERSION} ${JULIA_CATALOGUE_RELEASE_DATE}")
        message(FATAL_ERROR "${changelog}'s newest release is ${newest}, but the project is "
                            "${PROJECT_VERSION} of ${JULIA_CATALOGUE_RELEASE_DATE} (CMakeLists.txt)")
    endif()
    string(REPLACE "${semicolon}" ";" result "${result}")
    file(WRITE "${out}.new" "${result}")
    configure_file("${out}.new" "${out}" COPYONLY)
    file(REMOVE "${out}.new")
endfunction()

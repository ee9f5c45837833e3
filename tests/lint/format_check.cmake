# Every C++ file of the tree formatted as .clang-format says, found afresh at
# each run. Build folders, the release's folder, npm's packages and caches
# are not the tree's; links are not followed (a Wine prefix in a build folder
# links to the whole file system).
#     cmake -DCLANG_FORMAT=clang-format -DSOURCE_DIR=root -P format_check.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
list(FILTER entries EXCLUDE REGEX "^(build.*|dist|node_modules|\\..*)$")
set(files)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${SOURCE_DIR}/${entry} AND NOT IS_SYMLINK ${SOURCE_DIR}/${entry})
        file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
             ${SOURCE_DIR}/${entry}/*.cpp ${SOURCE_DIR}/${entry}/*.h ${SOURCE_DIR}/${entry}/*.cc
             ${SOURCE_DIR}/${entry}/*.hpp)
        list(APPEND files ${found})
    elseif(entry MATCHES "\\.(cpp|h|cc|hpp)$")
        list(APPEND files ${entry})
    endif()
endforeach()
list(FILTER files EXCLUDE REGEX "(^|/)node_modules/")
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "No C++ file found under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Files above are not formatted as .clang-format says: run clang-format -i on them")
endif()
message(STATUS "${count} C++ files formatted as .clang-format says")

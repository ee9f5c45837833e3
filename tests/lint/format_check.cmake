# Every C++ file of the tree formatted as .clang-format says, found afresh at
# each run; build folders, npm's packages and caches are not the tree's.
#     cmake -DCLANG_FORMAT=clang-format -DSOURCE_DIR=root -P format_check.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cc ${SOURCE_DIR}/*.hpp)
list(FILTER files EXCLUDE REGEX "^(build[^/]*|dist|\\.cache|\\.git)/|(^|/)node_modules/")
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

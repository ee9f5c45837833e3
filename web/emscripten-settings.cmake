# Settings for a build with Debian's emscripten (emcmake).

# emcc's JavaScript optimiser, run by every link at -O1 and above, finds its
# parser only among Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# ctest runs the compiled tests in node. Node 20 offers fetch(), which the
# emscripten runtime would then use to load its .wasm from a file path, and fail.
# emcmake also hands over --experimental-wasm-threads, which node 20 refuses
# and which nothing here needs.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 _node)
if(_node MATCHES "(^|/)node(js)?$")
    set(CMAKE_CROSSCOMPILING_EMULATOR "${_node};--no-experimental-fetch"
        CACHE STRING "Runs the compiled tests" FORCE)
endif()

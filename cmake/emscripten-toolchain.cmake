# The web edition's toolchain: emscripten's own toolchain file, wherever this
# machine's emscripten lives. EMSCRIPTEN names its folder (emsdk sets it);
# else the folder emcc really lies in (Debian's /usr/bin/emcc links into
# /usr/share/emscripten); else what em-config says.
if(DEFINED ENV{EMSCRIPTEN} AND NOT "$ENV{EMSCRIPTEN}" STREQUAL "")
    set(_emscripten_root "$ENV{EMSCRIPTEN}")
else()
    find_program(_emcc emcc NO_CACHE)
    if(_emcc)
        file(REAL_PATH "${_emcc}" _emcc)
        get_filename_component(_emscripten_root "${_emcc}" DIRECTORY)
    endif()
    if(NOT EXISTS "${_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
        find_program(_em_config em-config NO_CACHE)
        if(_em_config)
            execute_process(COMMAND "${_em_config}" EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE _emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE)
        endif()
    endif()
endif()
set(_emscripten_toolchain "${_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${_emscripten_toolchain}")
    message(FATAL_ERROR "emscripten's toolchain file was not found: set EMSCRIPTEN to emscripten's "
                        "folder, or put its emcc on the PATH (bash scripts/setup.sh web)")
endif()
include("${_emscripten_toolchain}")

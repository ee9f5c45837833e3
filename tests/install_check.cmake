# Installs the build into a fresh folder and checks what a desktop needs is
# there: the program, the menu entry, the AppStream file and the icons.
#   cmake -DBUILD_DIR=... -DAPP_ID=... -DSTAGE=... -P install_check.cmake
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${STAGE}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()

foreach(path bin/julia-catalogue share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml)
    if(NOT EXISTS "${STAGE}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# Each hicolor icon is a PNG of the size its folder names (the IHDR width and
# height, bytes 16 to 23).
foreach(size 16 32 48 64 128)
    set(icon "${STAGE}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
    if(NOT EXISTS "${icon}")
        message(FATAL_ERROR "icon missing: ${icon}")
    endif()
    file(READ "${icon}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 16 dimensions)
    math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" expected "${expected}")
    string(LENGTH "${expected}" length)
    while(length LESS 8)
        string(PREPEND expected "0")
        string(LENGTH "${expected}" length)
    endwhile()
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${expected}${expected}")
        message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (${header})")
    endif()
endforeach()

file(READ "${STAGE}/share/applications/${APP_ID}.desktop" entry)
foreach(line "Exec=julia-catalogue" "Icon=${APP_ID}" "Name=Catalogo di Julia" "Name[en]=Julia Catalogue")
    string(FIND "${entry}" "${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks ${line}")
    endif()
endforeach()
message(STATUS "installed tree complete")

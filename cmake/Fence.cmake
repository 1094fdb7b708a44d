# SPDX-License-Identifier: GPL-3.0-or-later
# The fence between the program and the machine: only src/host/sdl/ may use SDL and CUPS,
# and only src/host/web/ Emscripten.
#
# A target fenced off gets, before every other include path, a folder in which each header
# name of SDL2 and CUPS (in every spelling an include can take: <SDL.h>, "SDL2/SDL.h",
# <cups/cups.h>) is a file that stops the compiler with an error. So the form of the include
# does not matter. What is left (an absolute path) is caught by tests/layers/check_layers.py,
# which reads the headers each object was really compiled from.

set(NOCTILA_FENCE_DIR "${CMAKE_BINARY_DIR}/fence")

function(noctila_write_fence_stubs)
    set(sdl_headers "")
    foreach(dir ${SDL2_INCLUDE_DIRS})
        file(GLOB found "${dir}/*.h")
        list(APPEND sdl_headers ${found})
    endforeach()
    file(GLOB cups_headers "${CUPS_INCLUDE_DIR}/cups/*.h")
    foreach(header ${sdl_headers})
        get_filename_component(name "${header}" NAME)
        set(text "#error \"SDL is for src/host/sdl/ only: the core talks to the host.h interface\"\n")
        file(CONFIGURE OUTPUT "${NOCTILA_FENCE_DIR}/${name}" CONTENT "${text}")
        file(CONFIGURE OUTPUT "${NOCTILA_FENCE_DIR}/SDL2/${name}" CONTENT "${text}")
    endforeach()
    foreach(header ${cups_headers})
        get_filename_component(name "${header}" NAME)
        set(text "#error \"CUPS is for src/host/sdl/ only: the core talks to the host.h interface\"\n")
        file(CONFIGURE OUTPUT "${NOCTILA_FENCE_DIR}/cups/${name}" CONTENT "${text}")
    endforeach()
    # The browser's build: Emscripten's own headers are for the web host alone.
    if(EMSCRIPTEN)
        file(GLOB emscripten_headers "${EMSCRIPTEN_SYSROOT}/include/emscripten/*.h")
        set(text "#error \"Emscripten is for src/host/web/ only: the core talks to the host.h interface\"\n")
        file(CONFIGURE OUTPUT "${NOCTILA_FENCE_DIR}/emscripten.h" CONTENT "${text}")
        foreach(header ${emscripten_headers})
            get_filename_component(name "${header}" NAME)
            file(CONFIGURE OUTPUT "${NOCTILA_FENCE_DIR}/emscripten/${name}" CONTENT "${text}")
        endforeach()
    endif()
endfunction()

noctila_write_fence_stubs()

function(noctila_fence_off_host_headers target)
    target_include_directories(${target} BEFORE PRIVATE "${NOCTILA_FENCE_DIR}")
endfunction()

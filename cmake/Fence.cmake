# SPDX-License-Identifier: GPL-3.0-or-later
# The fence between the program and the machine: only src/host/sdl/ may use SDL, CUPS and
# the speech and bus libraries.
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
    # The speech service's and the bus's libraries, which the SDL host loads at run time.
    foreach(lib speech-dispatcher dbus)
        file(GLOB found "/usr/include/${lib}/*.h")
        foreach(dir ${DBUS_INCLUDE_DIRS})
            file(GLOB more "${dir}/${lib}/*.h")
            list(APPEND found ${more})
        endforeach()
        foreach(header ${found})
            get_filename_component(name "${header}" NAME)
            set(text "#error \"${lib} is for src/host/sdl/ only: the core calls host_speak\"\n")
            file(CONFIGURE OUTPUT "${NOCTILA_FENCE_DIR}/${lib}/${name}" CONTENT "${text}")
        endforeach()
    endforeach()
endfunction()

noctila_write_fence_stubs()

function(noctila_fence_off_host_headers target)
    target_include_directories(${target} BEFORE PRIVATE "${NOCTILA_FENCE_DIR}")
endfunction()

# SPDX-License-Identifier: GPL-3.0-or-later
# The fence between the program and the machine: only src/host/sdl/ may use SDL, CUPS and
# the speech and bus libraries, only src/host/web/ Emscripten, and only src/host/posix/ the
# system's own headers (the core asks src/host/system.h).
#
# A target fenced off gets, before every other include path, a folder in which each header
# name of SDL2 and CUPS (in every spelling an include can take: <SDL.h>, "SDL2/SDL.h",
# <cups/cups.h>) is a file that stops the compiler with an error. So the form of the include
# does not matter. What is left (an absolute path) is caught by tests/layers/check_layers.py,
# which reads the headers each object was really compiled from.

set(NOCTILA_FENCE_DIR "${CMAKE_BINARY_DIR}/fence")
set(NOCTILA_SYSTEM_FENCE_DIR "${CMAKE_BINARY_DIR}/fence-system")

# The system's headers the core must not name, in each spelling they have. <csignal> and the
# other C++ forms include these, so they are stopped too. <unistd.h> is not among them: the
# C++20 library includes it itself (<memory>, <atomic> and <thread> reach it through
# bits/atomic_wait.h), so a stub would stop every core file holding a shared_ptr;
# tests/layers/check_layers.py catches a core file that includes it instead. <strings.h>
# (strcasecmp) is stopped but where the C library's own <string.h> includes it, as <cstring>
# does everywhere: so the check also reads our files for an include of it.
set(NOCTILA_SYSTEM_HEADERS dirent.h fcntl.h sys/fcntl.h sys/stat.h iconv.h langinfo.h signal.h
    sys/signal.h strings.h)

# The names stopped in every build, also where SDL2 and CUPS are not looked for
# (NOCTILA_SDL_HOST off): the headers a host reaches for first. Where they are found, every
# header of theirs is stopped besides.
set(NOCTILA_SDL_STUB_NAMES SDL.h SDL_audio.h SDL_events.h SDL_hints.h SDL_keyboard.h
    SDL_keycode.h SDL_main.h SDL_mouse.h SDL_pixels.h SDL_render.h SDL_scancode.h SDL_stdinc.h
    SDL_surface.h SDL_syswm.h SDL_timer.h SDL_video.h)
set(NOCTILA_CUPS_STUB_NAMES cups.h http.h ipp.h language.h ppd.h)

function(noctila_write_fence_stubs)
    set(sdl_headers ${NOCTILA_SDL_STUB_NAMES})
    foreach(dir ${SDL2_INCLUDE_DIRS})
        file(GLOB found "${dir}/*.h")
        list(APPEND sdl_headers ${found})
    endforeach()
    file(GLOB cups_headers "${CUPS_INCLUDE_DIR}/cups/*.h")
    list(APPEND cups_headers ${NOCTILA_CUPS_STUB_NAMES})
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

function(noctila_write_system_fence_stubs)
    set(text "#error \"POSIX is for src/host/posix/ only: the core talks to the host/system.h interface\"\n")
    foreach(header ${NOCTILA_SYSTEM_HEADERS})
        set(stub "${text}")
        if(header STREQUAL "signal.h")
            # The Windows C library's <pthread.h> includes it for the C++ library's own
            # headers: the cross-compiler's check lets that through; the native build holds.
            set(stub "#if defined(__MINGW32__)\n#include_next <signal.h>\n#else\n${text}#endif\n")
        elseif(header STREQUAL "strings.h")
            # Let through only glibc's <string.h> on its way in: it has begun (_STRING_H) and
            # this header has not been read yet (_STRINGS_H). Named by a file, it stops.
            set(stub "#if defined(_STRING_H) && !defined(_STRINGS_H)\n#include_next <strings.h>\n#else\n${text}#endif\n")
        endif()
        file(CONFIGURE OUTPUT "${NOCTILA_SYSTEM_FENCE_DIR}/${header}" CONTENT "${stub}")
    endforeach()
endfunction()

noctila_write_system_fence_stubs()

function(noctila_fence_off_host_headers target)
    target_include_directories(${target} BEFORE PRIVATE "${NOCTILA_FENCE_DIR}")
endfunction()

# For the core only: the hosts and noctila-hoja use the system as they need. Not in the
# browser's build, whose C++ library includes <fcntl.h> itself from <string> and <array>:
# the same core files are held to it by every native build.
function(noctila_fence_off_system_headers target)
    if(NOT EMSCRIPTEN)
        target_include_directories(${target} BEFORE PRIVATE "${NOCTILA_SYSTEM_FENCE_DIR}")
    endif()
endfunction()

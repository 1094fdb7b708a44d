# SPDX-License-Identifier: GPL-3.0-or-later
# The fence between the program and the machine: only the hosts and services whose row of
# the layer table names a library may use it (SDL2 src/host/sdl/, CUPS src/host/cups/, ...,
# Emscripten src/host/web/), and only src/host/posix/ the system's own headers (the core asks
# src/host/system.h).
#
# A target fenced off gets, before every other include path, a folder in which each header
# name of those libraries (in every spelling an include can take: <SDL.h>, "SDL2/SDL.h",
# <cups/cups.h>) is a file that stops the compiler with an error. So the form of the include
# does not matter. What is left (an absolute path) is caught by tests/layers/check_layers.py,
# which reads the headers each object was really compiled from.

set(NOCTILA_FENCE_DIR "${CMAKE_BINARY_DIR}/fence")
set(NOCTILA_SYSTEM_FENCE_DIR "${CMAKE_BINARY_DIR}/fence-system")

# The headers stopped are those of the table "The outside libraries" of docs/ARCHITECTURE.md
# (cmake/LayerTable.cmake reads it): for each library, the names it gives (stopped in every
# build, also where the library is not looked for: the headers a host reaches for first) and
# every header found in the folders it gives. The system's go to a folder of their own: the
# table's, in each spelling they have (<csignal> and the other C++ forms include them, so they
# are stopped too). <unistd.h> is not among them: the C++20 library includes it itself
# (<memory>, <atomic> and <thread> reach it through bits/atomic_wait.h), so a stub would stop
# every core file holding a shared_ptr; tests/layers/check_layers.py catches a core file that
# includes it instead. <strings.h> (strcasecmp) is stopped but where the C library's own
# <string.h> includes it, as <cstring> does everywhere: so the check also reads our files for
# an include of it.
set(NOCTILA_SYSTEM_HEADERS "")

# Where a library's headers are looked for, besides the compiler's own folder.
set(NOCTILA_FENCE_SEARCH /usr/include ${SDL2_INCLUDE_DIRS} ${CUPS_INCLUDE_DIR} ${DBUS_INCLUDE_DIRS}
    ${X11_INCLUDE_DIRS} ${SPEECHD_INCLUDE_DIR})
if(EMSCRIPTEN)
    list(APPEND NOCTILA_FENCE_SEARCH "${EMSCRIPTEN_SYSROOT}/include")
endif()

function(noctila_write_fence_stubs)
    get_property(libraries GLOBAL PROPERTY NOCTILA_TABLE_LIBRARIES)
    foreach(name IN LISTS libraries)
        string(MAKE_C_IDENTIFIER "${name}" key)
        get_property(headers GLOBAL PROPERTY NOCTILA_LIBRARY_${key}_HEADERS)
        get_property(owners GLOBAL PROPERTY NOCTILA_LIBRARY_${key}_FOLDERS)
        if(name STREQUAL "the system")
            set(NOCTILA_SYSTEM_HEADERS "${headers}" PARENT_SCOPE)
            continue()
        endif()
        list(JOIN owners " and " owners)
        set(text "#error \"${name} is for ${owners} only: the core talks to the host.h interface\"\n")
        # Named headers; one without its folder means the library's headers are included
        # bare too (<SDL.h> as well as <SDL2/SDL.h>).
        set(stubs "")
        set(bare FALSE)
        set(folders "")
        foreach(header IN LISTS headers)
            if(header MATCHES "^(.*)/\\*\\.h$")
                list(APPEND folders "${CMAKE_MATCH_1}")
            else()
                list(APPEND stubs "${header}")
                if(NOT header MATCHES "/")
                    set(bare TRUE)
                endif()
            endif()
        endforeach()
        foreach(folder IN LISTS folders)
            foreach(dir IN LISTS NOCTILA_FENCE_SEARCH)
                file(GLOB found RELATIVE "${dir}" "${dir}/${folder}/*.h")
                list(APPEND stubs ${found})
                # A library's own include folder (SDL2's is .../SDL2): its headers by name.
                get_filename_component(last "${dir}" NAME)
                if(last STREQUAL folder)
                    file(GLOB found RELATIVE "${dir}" "${dir}/*.h")
                    list(TRANSFORM found PREPEND "${folder}/")
                    list(APPEND stubs ${found})
                endif()
            endforeach()
            if(bare)
                foreach(stub IN LISTS stubs)
                    get_filename_component(file_name "${stub}" NAME)
                    list(APPEND stubs "${file_name}" "${folder}/${file_name}")
                endforeach()
            endif()
        endforeach()
        list(REMOVE_DUPLICATES stubs)
        foreach(stub IN LISTS stubs)
            file(CONFIGURE OUTPUT "${NOCTILA_FENCE_DIR}/${stub}" CONTENT "${text}")
        endforeach()
    endforeach()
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

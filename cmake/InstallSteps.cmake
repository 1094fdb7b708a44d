# SPDX-License-Identifier: GPL-3.0-or-later
# The steps cmake/Install.cmake adds to the install, run by `cmake --install` and by CPack's
# staged install of a package (which sets NOCTILA_CPACK_STAGING: see cmake/CPackOptions.cmake).
# Paths in CMAKE_INSTALL_MANIFEST_FILES carry no DESTDIR; file(INSTALL) adds it itself.

set(NOCTILA_PACKAGING FALSE)
if(NOT "$ENV{NOCTILA_CPACK_STAGING}" STREQUAL "")
    set(NOCTILA_PACKAGING TRUE)
endif()

# A folder of the install as it lands on the disk: under the prefix unless absolute, under
# DESTDIR in either case.
function(noctila_landing_path dir out)
    if(NOT IS_ABSOLUTE "${dir}")
        set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    set(${out} "$ENV{DESTDIR}${dir}" PARENT_SCOPE)
endfunction()

# Before anything is written: every folder of NOCTILA_INSTALL_FOLDERS that is missing, with
# its missing parents, in NOCTILA_MISSING_FOLDERS.
function(noctila_note_missing_folders)
    set(missing "")
    foreach(dir IN LISTS NOCTILA_INSTALL_FOLDERS)
        noctila_landing_path("${dir}" path)
        cmake_path(NORMAL_PATH path)
        string(REGEX REPLACE "/+$" "" path "${path}")
        while(NOT path STREQUAL "" AND NOT EXISTS "${path}")
            list(APPEND missing "${path}")
            get_filename_component(path "${path}" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES missing)
    set(NOCTILA_MISSING_FOLDERS "${missing}" PARENT_SCOPE)
endfunction()

# For a stripped install: the compiler's .comment and .note sections out of every program
# installed so far, as Debian's own packaging does.
function(noctila_strip_comments)
    if(NOT CMAKE_INSTALL_DO_STRIP)
        return()
    endif()
    foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        set(path "$ENV{DESTDIR}${file}")
        if(IS_SYMLINK "${path}" OR NOT EXISTS "${path}")
            continue()
        endif()
        file(READ "${path}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            execute_process(COMMAND "${NOCTILA_OBJCOPY}" --remove-section=.comment
                                    --remove-section=.note "${path}"
                            RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "objcopy could not strip ${path}")
            endif()
        endif()
    endforeach()
endfunction()

# The documentation that differs between a plain install and a package: LICENSE and
# CHANGELOG.md as they are, or the Debian changelog (its maintainer filled in) and lintian's
# override for the read-me the program needs beside its artwork.
function(noctila_install_docs source generated docdir overrides)
    if(NOT IS_ABSOLUTE "${docdir}")
        set(docdir "${CMAKE_INSTALL_PREFIX}/${docdir}")
    endif()
    if(NOT IS_ABSOLUTE "${overrides}")
        set(overrides "${CMAKE_INSTALL_PREFIX}/${overrides}")
    endif()
    if(NOT NOCTILA_PACKAGING)
        file(INSTALL "${source}/LICENSE" "${source}/CHANGELOG.md" DESTINATION "${docdir}")
        # file(INSTALL) lists what it wrote in this function's scope only.
        set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
        return()
    endif()
    file(READ "${generated}/changelog.Debian.in" changelog)
    string(REPLACE "@NOCTILA_PACKAGE_MAINTAINER@" "$ENV{NOCTILA_PACKAGE_MAINTAINER}" changelog
           "${changelog}")
    set(staging "${generated}/package")
    file(MAKE_DIRECTORY "${staging}")
    file(WRITE "${staging}/changelog" "${changelog}")
    execute_process(COMMAND "${NOCTILA_GZIP}" -9n -c "${staging}/changelog"
                    OUTPUT_FILE "${staging}/changelog.gz" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip could not compress the changelog")
    endif()
    file(INSTALL "${staging}/changelog.gz" DESTINATION "${docdir}")
    file(INSTALL "${generated}/lintian-overrides" DESTINATION "${overrides}" RENAME noctila)
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# After everything: the files written and the folders made, for uninstall
# (cmake/Uninstall.cmake.in), as they landed on the disk (DESTDIR included).
function(noctila_write_install_record)
    if(NOCTILA_PACKAGING)
        return()
    endif()
    set(record "")
    set(files ${CMAKE_INSTALL_MANIFEST_FILES})
    list(REMOVE_DUPLICATES files)
    # Absolute, as a relative DESTDIR would mean another place when uninstall runs (in the
    # build folder); relative paths here are of the folder the install was started in.
    foreach(file IN LISTS files)
        get_filename_component(path "$ENV{DESTDIR}${file}" ABSOLUTE)
        string(APPEND record "file ${path}\n")
    endforeach()
    foreach(dir IN LISTS NOCTILA_MISSING_FOLDERS)
        if(IS_DIRECTORY "${dir}")
            get_filename_component(path "${dir}" ABSOLUTE)
            string(APPEND record "folder ${path}\n")
        endif()
    endforeach()
    file(WRITE "${NOCTILA_BINARY_DIR}/install_record.txt" "${record}")
endfunction()

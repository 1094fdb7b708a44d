# SPDX-License-Identifier: GPL-3.0-or-later
# Installing for players and packaging: the program and its artwork, the launcher that runs it
# in a per-user game folder, noctila-hoja, the desktop files, the manual pages, the icons, the
# documentation, an uninstall target, and CPack's .deb and source tarball. Every path comes
# from GNUInstallDirs, so a distribution's layout (-DCMAKE_INSTALL_BINDIR=games,
# -DCMAKE_INSTALL_LIBEXECDIR=lib/games, -DCMAKE_INSTALL_DATADIR=share/games, DESTDIR) works as
# it is given. What runs at install time is in cmake/InstallSteps.cmake.
include(GNUInstallDirs)

set(NOCTILA_APP_ID "org.noctila.noctila")  # AppStream component id
# Addresses nobody has given stay out of the packages and the metadata: no made-up ones.
# Older build folders cached made-up example.org addresses in these: forget them.
foreach(setting NOCTILA_HOMEPAGE NOCTILA_SCREENSHOT_URL CPACK_PACKAGE_CONTACT)
    if("${${setting}}" MATCHES "example\\.org")
        unset(${setting} CACHE)
    endif()
endforeach()
set(NOCTILA_HOMEPAGE "" CACHE STRING "The project's web page (left out when empty)")
set(NOCTILA_SCREENSHOT_URL "" CACHE STRING
    "Where docs/screenshots/*.png are published (no AppStream screenshots when empty)")
set(NOCTILA_GENERATED "${CMAKE_BINARY_DIR}/generated")

# The releases, from CHANGELOG.md: the AppStream metadata lists them, the manual pages carry
# the date of this one and the package's Debian changelog is made from them.
include(cmake/Releases.cmake)
noctila_read_releases("${CMAKE_SOURCE_DIR}/CHANGELOG.md")

# Where each kind of file goes, relative to the prefix unless given absolute.
set(NOCTILA_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/noctila)
set(NOCTILA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/noctila)
set(NOCTILA_OVERRIDES_DIR ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides)
set(NOCTILA_INSTALL_FOLDERS ${CMAKE_INSTALL_BINDIR} ${NOCTILA_PROGRAM_DIR} ${NOCTILA_DATA_DIR}
    ${CMAKE_INSTALL_DATAROOTDIR}/applications ${CMAKE_INSTALL_DATAROOTDIR}/metainfo
    ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR}
    ${NOCTILA_OVERRIDES_DIR})
foreach(size ${NOCTILA_ICON_SIZES})
    list(APPEND NOCTILA_INSTALL_FOLDERS
         ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

find_program(GZIP_PROGRAM gzip REQUIRED)

# First of all: which of those folders (and their parents) are missing, so that uninstall
# takes away the ones this install makes and no other. A package's staged install (where
# cmake/CPackOptions.cmake sets NOCTILA_CPACK_STAGING) is no install: it leaves the record of
# the last one alone.
install(CODE "set(NOCTILA_BINARY_DIR \"${CMAKE_BINARY_DIR}\")
set(NOCTILA_INSTALL_FOLDERS \"${NOCTILA_INSTALL_FOLDERS}\")
set(NOCTILA_OBJCOPY \"${CMAKE_OBJCOPY}\")
set(NOCTILA_GZIP \"${GZIP_PROGRAM}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/InstallSteps.cmake\")
noctila_note_missing_folders()")

if(NOCTILA_SDL_HOST)
    install(TARGETS noctila RUNTIME DESTINATION ${NOCTILA_PROGRAM_DIR})
endif()
install(FILES ${ART_OUTPUTS} DESTINATION ${NOCTILA_DATA_DIR})
install(TARGETS noctila-hoja RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack, cmake --install --strip) also drops the compiler's notes.
install(CODE "noctila_strip_comments()")

# The launcher finds the program and the artwork relative to itself, so it works wherever
# the tree is unpacked (cmake --install --prefix, DESTDIR, dpkg-deb -x).
file(RELATIVE_PATH NOCTILA_BIN_TO_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBEXECDIR}/noctila")
file(RELATIVE_PATH NOCTILA_BIN_TO_DATA "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/noctila")
list(JOIN ART_FILES " " NOCTILA_ART_FILE_LIST)
configure_file(scripts/noctila-launcher.in "${NOCTILA_GENERATED}/noctila-launcher" @ONLY)
install(PROGRAMS "${NOCTILA_GENERATED}/noctila-launcher" DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME noctila)
# Its messages: the catalogue's texts as shell variables, beside the artwork it copies.
install(FILES "${NOCTILA_GENERATED}/texts/texts.sh" DESTINATION ${NOCTILA_DATA_DIR})

# Desktop entry, AppStream metadata, icons.
install(FILES data/noctila.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
set(NOCTILA_METAINFO_URLS "")
if(NOT NOCTILA_HOMEPAGE STREQUAL "")
    set(NOCTILA_METAINFO_URLS "  <url type=\"homepage\">${NOCTILA_HOMEPAGE}</url>\n")
endif()
set(NOCTILA_METAINFO_SCREENSHOTS "")
if(NOT NOCTILA_SCREENSHOT_URL STREQUAL "")
    file(READ data/screenshots.xml.in NOCTILA_METAINFO_SCREENSHOTS)
    string(CONFIGURE "${NOCTILA_METAINFO_SCREENSHOTS}" NOCTILA_METAINFO_SCREENSHOTS @ONLY)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/screenshots.xml.in)
configure_file(data/metainfo.xml.in "${NOCTILA_GENERATED}/${NOCTILA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${NOCTILA_GENERATED}/${NOCTILA_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${NOCTILA_ICON_SIZES})
    install(FILES "${NOCTILA_ICON_DIR}/noctila_${size}.png"
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
            RENAME noctila.png)
endforeach()

# The manual pages, with this version and its release date, compressed as Debian ships them
# (gzip -n: the same bytes on every build).
set(NOCTILA_MANUAL_PAGES "")
foreach(page noctila.6 noctila-hoja.1)
    configure_file(man/${page}.in "${NOCTILA_GENERATED}/${page}" @ONLY)
    add_custom_command(OUTPUT "${NOCTILA_GENERATED}/${page}.gz"
                       COMMAND ${GZIP_PROGRAM} -9nkf "${NOCTILA_GENERATED}/${page}"
                       DEPENDS "${NOCTILA_GENERATED}/${page}"
                       COMMENT "Compressing the manual page ${page}")
    list(APPEND NOCTILA_MANUAL_PAGES "${NOCTILA_GENERATED}/${page}.gz")
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${NOCTILA_MANUAL_PAGES})
install(FILES "${NOCTILA_GENERATED}/noctila.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${NOCTILA_GENERATED}/noctila-hoja.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Documentation: the read-me in UTF-8 here (share/noctila/leeme.txt stays the cp437 file the
# program checks for) and the licence terms in Debian's copyright format, the Hershey fonts'
# among them. A plain install also gets LICENSE and CHANGELOG.md as they are; a package gets
# the changelog Debian's tools read, and refers to the system's copy of the GPL instead.
install(FILES README.md data/copyright "${NOCTILA_LEEME_UTF8}" DESTINATION ${CMAKE_INSTALL_DOCDIR})
noctila_debian_changelog("${NOCTILA_GENERATED}/changelog.Debian.in")
# The package's files lie under /usr (cmake/CPackOptions.cmake).
if(IS_ABSOLUTE "${NOCTILA_DATA_DIR}")
    string(REGEX REPLACE "^/" "" NOCTILA_PACKAGED_LEEME "${NOCTILA_DATA_DIR}/leeme.txt")
else()
    set(NOCTILA_PACKAGED_LEEME "usr/${NOCTILA_DATA_DIR}/leeme.txt")
endif()
configure_file(data/lintian-overrides.in "${NOCTILA_GENERATED}/lintian-overrides" @ONLY)
install(CODE "noctila_install_docs(\"${CMAKE_SOURCE_DIR}\" \"${NOCTILA_GENERATED}\"
    \"${CMAKE_INSTALL_DOCDIR}\" \"${NOCTILA_OVERRIDES_DIR}\")")

# Last of all (deferred to the end of the project, after every install rule): the record of
# what this install wrote, which uninstall reads.
function(noctila_record_at_the_end)
    install(CODE "noctila_write_install_record()")
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL noctila_record_at_the_end)
configure_file(cmake/Uninstall.cmake.in "${NOCTILA_GENERATED}/Uninstall.cmake" @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P "${NOCTILA_GENERATED}/Uninstall.cmake"
                  COMMENT "Removing the files of the last install")

include(cmake/Packages.cmake)

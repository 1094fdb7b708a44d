# SPDX-License-Identifier: GPL-3.0-or-later
# Installing for players and packaging: the launcher, the desktop files, the manual page,
# the icons, the documentation, an uninstall target, and CPack's .deb and source tarball.
# Every path comes from GNUInstallDirs, so a distribution's layout (-DCMAKE_INSTALL_BINDIR=games,
# -DCMAKE_INSTALL_DATADIR=share/games, DESTDIR) works as it is given.

set(NOCTILA_APP_ID "org.noctila.noctila")  # AppStream component id
set(NOCTILA_HOMEPAGE "https://noctila.example.org/" CACHE STRING "The project's web page")
set(NOCTILA_SCREENSHOT_URL "https://noctila.example.org/screenshots" CACHE STRING
    "Where the AppStream screenshots (docs/screenshots/*.png) are published")
set(NOCTILA_GENERATED "${CMAKE_BINARY_DIR}/generated")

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

# Desktop entry, AppStream metadata (its releases read from CHANGELOG.md), icons.
install(FILES data/noctila.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
file(STRINGS CHANGELOG.md NOCTILA_CHANGELOG_RELEASES
     REGEX "^## \\[[0-9]+\\.[0-9]+\\.[0-9]+\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
set(NOCTILA_RELEASES "")
foreach(line IN LISTS NOCTILA_CHANGELOG_RELEASES)
    string(REGEX REPLACE "^## \\[([^]]+)\\] - (.+)$" "\\1;\\2" release "${line}")
    list(GET release 0 version)
    list(GET release 1 date)
    string(APPEND NOCTILA_RELEASES "    <release version=\"${version}\" date=\"${date}\"/>\n")
endforeach()
if(NOT NOCTILA_RELEASES MATCHES "version=\"${PROJECT_VERSION}\"")
    message(FATAL_ERROR "CHANGELOG.md has no release ${PROJECT_VERSION}, the version of project()")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS CHANGELOG.md)
configure_file(data/metainfo.xml.in "${NOCTILA_GENERATED}/${NOCTILA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${NOCTILA_GENERATED}/${NOCTILA_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${NOCTILA_ICON_SIZES})
    install(FILES "${NOCTILA_ICON_DIR}/noctila_${size}.png"
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
            RENAME noctila.png)
endforeach()

# The manual page, compressed as Debian ships them (gzip -n: the same bytes on every build).
configure_file(man/noctila.6.in "${NOCTILA_GENERATED}/noctila.6" @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT "${NOCTILA_GENERATED}/noctila.6.gz"
                   COMMAND ${GZIP_PROGRAM} -9nkf "${NOCTILA_GENERATED}/noctila.6"
                   DEPENDS "${NOCTILA_GENERATED}/noctila.6"
                   COMMENT "Compressing the manual page")
add_custom_target(manual_page ALL DEPENDS "${NOCTILA_GENERATED}/noctila.6.gz")
install(FILES "${NOCTILA_GENERATED}/noctila.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Documentation: the read-me in UTF-8 here; share/noctila/leeme.txt stays the cp437 file the
# program checks for.
install(FILES README.md LICENSE CHANGELOG.md "${NOCTILA_LEEME_UTF8}"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# make uninstall: removes what the last install wrote (install_manifest.txt).
configure_file(cmake/Uninstall.cmake.in "${NOCTILA_GENERATED}/Uninstall.cmake" @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P "${NOCTILA_GENERATED}/Uninstall.cmake"
                  COMMENT "Removing the files of the last install")

# Packages. Install rules carry no component, so a .deb takes every installed file.
set(CPACK_PACKAGE_NAME noctila)
set(CPACK_PACKAGE_VENDOR "El equipo de Noctila")
set(CPACK_PACKAGE_CONTACT "El equipo de Noctila <noctila@example.org>" CACHE STRING
    "Maintainer of the packages")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "character generator for a gothic-horror tabletop role-playing game")
set(CPACK_PACKAGE_DESCRIPTION
    "Noctila builds a character for a Spanish-language gothic-horror tabletop role-playing
game page by page, by the game's creation rules, keeps up to 20 characters on disk and
prints a one-page character sheet. It is a faithful rebuild of a 320x200, 256-colour DOS
program; save files and artwork from the DOS release keep working. Every text is Spanish.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${CMAKE_SOURCE_DIR}/README.md")
set(CPACK_GENERATOR DEB)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/CPackOptions.cmake")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the fonts noctila-hoja sets its PDF sheets in, and the
# Hershey font of their gothic heading.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, hershey-fonts-data")
# Speech is loaded at run time (dlopen), so dpkg-shlibdeps does not see it: recommended.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libspeechd2, speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NOCTILA_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
# The source tarball: the tree as committed, without builds or editor leftovers.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "noctila-${PROJECT_VERSION}")
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/\\\\.git$" "/\\\\.ci/" "~$" "\\\\.swp$"
    "/compile_commands\\\\.json$")
include(CPack)

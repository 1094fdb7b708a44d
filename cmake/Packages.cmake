# SPDX-License-Identifier: GPL-3.0-or-later
# Packages (CPack): the .deb of `make deb` (scripts/deb) and the source tarball. Install rules
# carry no component, so a .deb takes every installed file. What is settled only when cpack
# runs (the maintainer, the refusal of a sanitizer build) is in cmake/CPackOptions.cmake.
set(CPACK_PACKAGE_NAME noctila)
set(CPACK_PACKAGE_VENDOR "El equipo de Noctila")
# Empty: the maintainer is whoever makes the package (see cmake/CPackOptions.cmake).
set(CPACK_PACKAGE_CONTACT "" CACHE STRING "Maintainer of the packages, \"Name <address>\"")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "character generator for a gothic-horror tabletop role-playing game")
# Lines of at most 79 characters: dpkg shows them as they are.
set(CPACK_PACKAGE_DESCRIPTION
    "Noctila builds a character for a Spanish-language gothic-horror tabletop
role-playing game page by page, by the game's creation rules, keeps up to 20
characters on disk and prints a one-page character sheet. noctila-hoja writes
the sheets of save files as text, PDF or JSON from the command line.
It is a faithful rebuild of a 320x200, 256-colour DOS program; save files and
artwork from the DOS release keep working. Every text is Spanish.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${CMAKE_SOURCE_DIR}/README.md")
set(CPACK_GENERATOR DEB)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/CPackOptions.cmake")
# Read by cmake/CPackOptions.cmake.
set(CPACK_NOCTILA_SANITIZE "${NOCTILA_SANITIZE}")
set(CPACK_NOCTILA_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's games live in games/ (make deb's layout); a build laid out otherwise is no game
# package to Debian's tools.
if(CMAKE_INSTALL_BINDIR MATCHES "(^|/)games$")
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
    set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the fonts noctila-hoja sets its PDF sheets in, the
# Hershey font of their gothic heading, and libcups, which the program loads at its first
# print (dlopen). Printing needs a CUPS server, here or on the network.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, hershey-fonts-data, libcups2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
# Speech is loaded at run time (dlopen), so dpkg-shlibdeps does not see it: recommended.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libspeechd2, speech-dispatcher, libespeak-ng1")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NOCTILA_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
# The source tarball: the tree as committed, without builds or editor leftovers. The patterns
# are matched against whole paths: the top folder's own ones are anchored to it, so a tree
# that itself lies in a folder named build is still packed.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "noctila-${PROJECT_VERSION}")
set(NOCTILA_SOURCE_PATTERN "${CMAKE_SOURCE_DIR}")
foreach(special . + * ? ^ $ "(" ")" |)
    string(REPLACE "${special}" "\\\\${special}" NOCTILA_SOURCE_PATTERN "${NOCTILA_SOURCE_PATTERN}")
endforeach()
set(CPACK_SOURCE_IGNORE_FILES "^${NOCTILA_SOURCE_PATTERN}/build/" "^${NOCTILA_SOURCE_PATTERN}/\\\\.ci/"
    "^${NOCTILA_SOURCE_PATTERN}/compile_commands\\\\.json$" "/\\\\.git/" "/\\\\.git$" "~$" "\\\\.swp$")
include(CPack)

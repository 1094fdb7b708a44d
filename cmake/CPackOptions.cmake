# SPDX-License-Identifier: GPL-3.0-or-later
# Per-generator CPack settings, read when cpack runs. The .deb installs under /usr; the source
# tarball keeps the tree at its top.
if(NOT CPACK_GENERATOR MATCHES "DEB")
    return()
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# A sanitizer build would make a package that depends on the sanitizers' runtimes and runs
# slowly: only a test may package one, and says so (-D CPACK_NOCTILA_PACKAGE_SANITIZED=ON).
if(CPACK_NOCTILA_SANITIZE AND NOT CPACK_NOCTILA_PACKAGE_SANITIZED)
    message(FATAL_ERROR "This is a sanitizer build (NOCTILA_SANITIZE=ON): it makes no package. "
                        "`make deb` builds the package as distributions do.")
endif()

# The maintainer is whoever makes the package: CPACK_PACKAGE_CONTACT when given, else the
# DEBFULLNAME and DEBEMAIL Debian's tools read, else the name and address git commits with.
set(maintainer "${CPACK_PACKAGE_CONTACT}")
if(maintainer STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    if("$ENV{DEBEMAIL}" MATCHES "<")
        set(maintainer "$ENV{DEBEMAIL}")
    elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "")
        set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    endif()
endif()
if(maintainer STREQUAL "")
    find_program(NOCTILA_GIT git)
    if(NOCTILA_GIT)
        foreach(key name email)
            execute_process(COMMAND "${NOCTILA_GIT}" -C "${CPACK_NOCTILA_SOURCE_DIR}" config user.${key}
                            OUTPUT_VARIABLE git_${key} OUTPUT_STRIP_TRAILING_WHITESPACE
                            ERROR_QUIET)
        endforeach()
        if(NOT git_name STREQUAL "" AND NOT git_email STREQUAL "")
            set(maintainer "${git_name} <${git_email}>")
        endif()
    endif()
endif()
if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
    message(FATAL_ERROR "Who maintains this package? \"${maintainer}\" is no \"Name <address>\": "
                        "set CPACK_PACKAGE_CONTACT (cmake -D, or cpack -D), or DEBFULLNAME and "
                        "DEBEMAIL, or git's user.name and user.email.")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")

# Read by the install steps (cmake/InstallSteps.cmake), which cpack runs in this process.
set(ENV{NOCTILA_CPACK_STAGING} 1)
set(ENV{NOCTILA_PACKAGE_MAINTAINER} "${maintainer}")

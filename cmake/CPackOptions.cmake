# SPDX-License-Identifier: GPL-3.0-or-later
# Per-generator CPack settings, read when cpack runs: the .deb installs under /usr, while the
# source tarball keeps the tree at its top.
if(CPACK_GENERATOR MATCHES "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

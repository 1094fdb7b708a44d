# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows tests: Wine quiet, without the sound driver, Mono or Gecko, and no
# window on the user's display, in the run's prefix (WINEPREFIX, from the test).
: "${WINEPREFIX:?the Wine prefix of the test run}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
unset DISPLAY

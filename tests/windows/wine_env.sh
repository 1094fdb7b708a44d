# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows tests: Wine quiet, without the sound driver, Mono or Gecko, and no
# window on the user's display, in the run's prefix (WINEPREFIX, from the test).
: "${WINEPREFIX:?the Wine prefix of the test run}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
unset DISPLAY
# Wine writes Windows' names to the disk in the locale's character set: UTF-8, as on a
# player's desktop, whatever locale (none, under env -i) the tests were started in.
export LC_ALL=C.UTF-8
# A wineserver left by the test before would keep that test's display for this one.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows system services' test program under Wine, in a new folder of WORK_DIR:
#   system_services.sh TEST_EXE WORK_DIR
# Passes when it ran every case and none failed.
set -euo pipefail
exe=$1
work=$2
. "$(dirname "$0")/wine_env.sh"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
status=0
wine "$exe" >out.txt 2>err.txt || status=$?
cat out.txt
[ -s err.txt ] && { echo "--- standard error:"; cat err.txt; }
tail -n 1 out.txt | grep -Eq '^[0-9]+ passed, 0 failed$' || { echo "FAILED (status $status)"; exit 1; }
[ $status -eq 0 ] || { echo "FAILED: status $status"; exit 1; }

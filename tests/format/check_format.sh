#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file of ours is laid out as the repository's .clang-format says (make format fixes
# them): names each file that is not, with the lines clang-format would change.
#   tests/format/check_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
[ -f .clang-format ] || { echo "no .clang-format in $PWD" >&2; exit 1; }
find src art tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 "$clang_format" --style=file --dry-run -Werror

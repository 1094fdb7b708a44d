// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that reaches for CUPS must not compile.
#include <cups/cups.h>
int probe() {
    return cupsLastError() != 0;
}

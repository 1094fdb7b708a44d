// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that reaches for a header of the system (NOCTILA_PROBE_HEADER, in the spelling
// its test gives) must not compile.
#include NOCTILA_PROBE_HEADER
int probe() {
    return 0;
}

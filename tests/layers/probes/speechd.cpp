// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that reaches for the speech service's library must not compile: the core
// calls host_speak.
#include <speech-dispatcher/libspeechd.h>
int probe() {
    return spd_say(nullptr, SPD_TEXT, "") != 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The null host: every service of host/host.h, doing nothing. The fuzzers run the core on it,
// and a new host starts as a copy of this folder: each answer below is what a machine without
// that service gives, which the core already handles, so a host can be brought up one
// service at a time. The printer and speech are host/shared/'s (printer_page.h, speech.h)
// over a print service and a speech service, here the ones that are not there
// (null_print_service.cpp, null_speech_service.cpp). What else every host shares (fitting
// the picture, the palette, the pointer, the input queue) is in host/shared/ too.
#include <cstdlib>

#include "host/host.h"
#include "host/shared/speech.h"

// No display: the graphics driver check fails and the program says so.
int host_probe_display() {
    return -1;
}
int host_open_display(const uint8_t*) {
    return -1;
}
void host_close_display() {}
void host_set_palette(const uint8_t*) {}
void host_present() {}

// No key is ever pressed.
int host_key_waiting() {
    return 0;
}
int host_read_key_byte() {
    return 0;
}
int host_sysrq_held() {
    return 0;
}

// No mouse.
int host_mouse_present() {
    return 0;
}
void host_mouse_state(int* x, int* y, int* buttons) {
    *x = *y = *buttons = 0;
}
void host_mouse_cursor(int) {}
void host_mouse_discard_pending() {}

// Waits end at once, and the clock stands at the epoch.
void host_idle(int) {}
void host_sleep_seconds(int) {}
int64_t host_time_seconds() {
    return 0;
}

// A silent speaker.
void host_tone(int, int) {}

// Messages go nowhere; the process ends as asked. No window can be closed.
void host_write_error(const char*) {}
void host_exit(int status) {
    std::exit(status);
}
void host_set_quit_handler(void (*)()) {}

// Nowhere to keep the voice's settings, and no sound output for its short sounds.
bool speech_settings_load(VoiceSettings*) {
    return false;
}
void speech_settings_save(const VoiceSettings&) {}
void speech_sound_play(const int16_t*, size_t, int) {}
void speech_sound_stop() {}

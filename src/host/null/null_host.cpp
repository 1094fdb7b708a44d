// SPDX-License-Identifier: GPL-3.0-or-later
// The null host: every service of host/host.h, doing nothing. The fuzzers run the core on it,
// and a new host starts as a copy of this file: each answer below is what a machine without
// that service gives, which the core already handles, so a host can be brought up one
// service at a time. What every host shares (fitting the picture, the palette, the pointer,
// the printer's status byte) is in host/shared/.
#include <cstdlib>

#include "host/host.h"
#include "host/shared/printer_status.h"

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

// No voice: speech is never on, so nothing is said; the page reader is only kept, as a host
// that speaks keeps it for its read-the-page key.
void host_start_speech(int) {}
void host_speak(const char*) {}
HostPageReader host_set_page_reader(HostPageReader reader) {
    static HostPageReader current;
    HostPageReader before = current;
    current = reader;
    return before;
}

// No printer: its start acknowledges, as a missing one did, and nothing can be sent.
int host_printer_initialize() {
    return printer_start_byte(PRINTER_ANSWER_NONE);
}
int host_printer_status() {
    return printer_status_byte(PRINTER_ANSWER_NONE);
}
int host_printer_write(const char*, size_t) {
    return -1;
}
int host_printer_end_page() {
    return PRINTER_JOB_FAILED;
}

// Messages go nowhere; the process ends as asked. No window can be closed.
void host_write_error(const char*) {}
void host_exit(int status) {
    std::exit(status);
}
void host_set_quit_handler(void (*)()) {}

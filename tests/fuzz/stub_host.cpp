// SPDX-License-Identifier: GPL-3.0-or-later
// A host that does nothing, for fuzz targets that reach the toolkit.
#include <cstdlib>

#include "host/host.h"

// Lets fuzz targets link the toolkit without a display, mouse, speech or printer. Queries answer
// at once with fixed values, output calls discard their arguments, and nothing is remembered
// between calls. host_exit is the exception: it really ends the process.
int host_probe_display() {
    return -1;
}
int host_open_display(const uint8_t*) {
    return -1;
}
void host_close_display() {}
void host_set_palette(const uint8_t*) {}
void host_present() {}
int host_key_waiting() {
    return 0;
}
int host_read_key_byte() {
    return 0;
}
int host_sysrq_held() {
    return 0;
}
int host_mouse_present() {
    return 0;
}
// Sets all three outputs, so a caller's uninitialised variables become zero.
void host_mouse_state(int* x, int* y, int* buttons) {
    *x = *y = *buttons = 0;
}
void host_mouse_cursor(int) {}
void host_mouse_discard_pending() {}
void host_idle(int) {}
void host_sleep_seconds(int) {}
int64_t host_time_seconds() {
    return 0;
}
void host_tone(int, int) {}
void host_start_speech(int) {}
void host_speak(const char*) {}
HostPageReader host_set_page_reader(HostPageReader) {
    return nullptr;
}
int host_printer_initialize() {
    return 0x40;
}
// No bit is set, so a test for PRINTER_NOT_BUSY fails.
int host_printer_status() {
    return 0;
}
int host_printer_write(const char*, size_t) {
    return -1;
}
int host_printer_end_page() {
    return -1;
}
void host_write_error(const char*) {}
void host_exit(int status) {
    std::exit(status);
}
void host_set_quit_handler(void (*)()) {}

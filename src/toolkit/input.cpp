// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/input.h"

#include "host/dos_keys.h"
#include "host/host.h"
#include "texts/texts.h"

int16_t mouse_x = 0;
int16_t mouse_y = 0;
int16_t mouse_buttons = 0;
int16_t cursor_visible = 0;
int16_t key_extended = 0;

namespace {

// The mouse driver's show/hide counter: 0 is visible, below 0 hidden. A reset leaves it
// one below visible.
int cursor_level = -1;

struct ExtendedKey {
    int scan;
    KeyCode code;
};

constexpr ExtendedKey REMAPPED[] = {
    {SCAN_HOME, KEY_HOME},   {SCAN_UP, KEY_UP},   {SCAN_PGUP, KEY_PGUP}, {SCAN_LEFT, KEY_LEFT},
    {SCAN_RIGHT, KEY_RIGHT}, {SCAN_END, KEY_END}, {SCAN_DOWN, KEY_DOWN}, {SCAN_PGDN, KEY_PGDN},
    {SCAN_INS, KEY_INS},     {SCAN_DEL, KEY_DEL},
};

}  // namespace

KeyCode read_key() {
    int c = host_read_key_byte();
    key_extended = c == 0 ? 1 : 0;
    if (c != 0) return static_cast<KeyCode>(c & 0xFF);
    int scan = host_read_key_byte() & 0xFF;
    for (const ExtendedKey& k : REMAPPED) {
        if (k.scan == scan) return k.code;
    }
    return static_cast<KeyCode>(scan);
}

int16_t sysrq_held() {
    return host_sysrq_held() ? 1 : 0;
}

void honour_emergency_exit() {
    if (!sysrq_held()) return;
    // Nothing else is done: the display stays as it is, as after the DOS program's abort.
    host_write_error(tr(TEXT_START_ABNORMAL_END));
    host_exit(EXIT_STATUS_EMERGENCY);
}

void wait_for_release(bool all) {
    for (;;) {
        bool held = all ? mouse_buttons != 0 : one_button_down(mouse_buttons);
        if (!held) return;
        host_idle(HOST_WAIT_FOR_EVENT);
        honour_emergency_exit();
        mouse_poll();
    }
}

void discard_typed_ahead() {
    while (host_key_waiting())
        read_key();
    host_mouse_discard_pending();
    // SysRq counts only while input is awaited, as the BIOS's bit did: a press that came and
    // went meanwhile is forgotten by this one look, while a key still held answers again.
    host_sysrq_held();
}

KeyCode wait_input() {
    for (;;) {
        KeyCode result = 0;
        honour_emergency_exit();
        if (host_key_waiting()) result = read_key();
        mouse_buttons = 0;
        mouse_poll();
        if (one_button_down(mouse_buttons)) {
            int16_t pressed = mouse_buttons;
            wait_for_release(true);
            mouse_buttons = pressed;
            result = MOUSE_CLICK;
        }
        if (result != 0) return result;
        host_idle(HOST_WAIT_FOR_EVENT);
    }
}

void mouse_reset(int16_t* status, int16_t* button_count) {
    bool present = host_mouse_present() != 0;
    if (status) *status = present ? -1 : 0;
    if (button_count) *button_count = present ? 2 : 0;
    cursor_level = -1;
    cursor_visible = 0;
    host_mouse_cursor(0);
}

void mouse_show() {
    if (cursor_level < 0) ++cursor_level;
    cursor_visible = 1;
    host_mouse_cursor(cursor_level == 0);
}

void mouse_hide() {
    --cursor_level;
    cursor_visible = 0;
    host_mouse_cursor(0);
}

void mouse_poll() {
    int x = 0, y = 0, buttons = 0;
    if (host_mouse_present() == 0) return;
    host_mouse_state(&x, &y, &buttons);
    mouse_buttons = static_cast<int16_t>(buttons);
    mouse_x = static_cast<int16_t>(x / MOUSE_X_PER_PIXEL);
    mouse_y = static_cast<int16_t>(y);
}

void beep() {
    host_tone(1440, 100);
    host_tone(2440, 100);
}

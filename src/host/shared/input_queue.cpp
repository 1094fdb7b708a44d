// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/input_queue.h"

// Holds input between the host, which adds keys and button changes, and the program, which takes
// them out oldest first.
int queue_key_bytes(InputQueue* q, const uint8_t* bytes, int n) {
    if (n <= 0) return 0;
    // Tested before the first push so a two-byte key is never split: with 127 bytes waiting it is
    // dropped whole.
    if (q->keys.size() + static_cast<size_t>(n) > KEY_BUFFER_LIMIT) return 0;
    for (int i = 0; i < n; ++i)
        q->keys.push_back(bytes[i]);
    return 1;
}

int queue_key_waiting(const InputQueue& q) {
    return q.keys.empty() ? 0 : 1;
}

int queue_read_key_byte(InputQueue* q) {
    // A key with a scan code also starts with 0, so only queue_key_waiting tells the two apart.
    if (q->keys.empty()) return 0;
    int b = q->keys.front();
    q->keys.pop_front();
    return b;
}

void queue_mouse_buttons(InputQueue* q, int buttons) {
    q->mouse.buttons = buttons;
    // Stores a copy, so the poll reports the position at the click even if the mouse has moved
    // since.
    q->mouse_changes.push_back(q->mouse);
}

MouseSample queue_mouse_poll(InputQueue* q) {
    if (q->mouse_changes.empty()) return q->mouse;
    MouseSample s = q->mouse_changes.front();
    q->mouse_changes.pop_front();
    return s;
}

void queue_mouse_discard(InputQueue* q) {
    q->mouse_changes.clear();
}

void queue_clear(InputQueue* q) {
    q->keys.clear();
    q->mouse_changes.clear();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's and mouse's input as a host keeps it for the program to poll: the BIOS's
// key buffer (a byte a character, two for a key with a scan code) and the mouse driver's
// state, with each button change held until a poll has reported it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// The key buffer's size in bytes: a key that does not fit is lost, as a full keyboard
// buffer lost it.
inline constexpr size_t KEY_BUFFER_LIMIT = 128;
// Where the mouse driver puts the pointer at the start: the middle of the screen, in its
// coordinates (two across a pixel).
inline constexpr int MOUSE_START_X = 320;
inline constexpr int MOUSE_START_Y = 100;

struct MouseSample {
    int x;  // mouse-driver coordinates
    int y;
    int buttons;  // MOUSE_LEFT_BUTTON, MOUSE_RIGHT_BUTTON (host/host.h)
};

struct InputQueue {
    std::deque<uint8_t> keys;                            // at most KEY_BUFFER_LIMIT bytes
    MouseSample mouse{MOUSE_START_X, MOUSE_START_Y, 0};  // the mouse as it is now
    // Button changes not yet polled, oldest first: a click shorter than a poll's interval is
    // still seen, pressed in one poll and released in the next.
    std::deque<MouseSample> mouse_changes;
};

// Puts a key's `n` bytes in the buffer, all or (when they do not fit) none. 1 when taken.
int queue_key_bytes(InputQueue* q, const uint8_t* bytes, int n);
// 1 when a byte is waiting.
int queue_key_waiting(const InputQueue& q);
// The next byte, taken out of the buffer; 0 when there is none.
int queue_read_key_byte(InputQueue* q);
// The buttons are now `buttons`, at the mouse's position: a change for the polls to report.
void queue_mouse_buttons(InputQueue* q, int buttons);
// What a poll of the mouse reports: the oldest change not yet reported, else the mouse now.
MouseSample queue_mouse_poll(InputQueue* q);
// Forgets the button changes not yet polled.
void queue_mouse_discard(InputQueue* q);
// Forgets the keys and the changes not yet polled (the mouse stays where it is).
void queue_clear(InputQueue* q);

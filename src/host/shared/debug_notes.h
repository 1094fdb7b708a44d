// SPDX-License-Identifier: GPL-3.0-or-later
// Standard error holds only the program's own messages. With NOCTILA_DEBUG set (to anything
// but "" or "0") a host and its services add what their libraries said, each line after
// "noctila: ".
#pragma once

bool host_debug_enabled();
// Writes `text` to standard error under NOCTILA_DEBUG, at once, or after the program's own
// message while the display is starting (a start that fails ends with that message). For the
// print and speech services too: pass them the library's error text. Does nothing without
// NOCTILA_DEBUG.
void host_debug_note(const char* text);
// While held, notes wait; releasing writes them (under NOCTILA_DEBUG) in order.
void hold_debug_notes();
void release_debug_notes();

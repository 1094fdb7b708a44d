// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of the Win32 host shared between its files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/shared/window_memory.h"

// The key table (win32_keymap.cpp) ---------------------------------------------------------

// What a key press's modifiers are. Left Alt makes the DOS keyboard's Alt codes; AltGr (right
// Alt, which Windows also reports as a Ctrl held) is the layout's and types text.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;      // a real Ctrl, not the one AltGr brings
    bool left_alt = false;  // Alt, not AltGr
    bool num_lock = false;
};
// The modifiers as the keyboard's state has them now.
KeyModifiers current_key_modifiers();
// The DOS key bytes for virtual key `vk` (`extended`: lParam's extended-key bit, which tells
// the cursor keys from the keypad's). How many bytes went to `out`; 0 leaves the key to the
// typed text (WM_CHAR).
int win32_key_to_dos(WPARAM vk, bool extended, const KeyModifiers& m, uint8_t out[2]);
// Which of the speech keys (host/shared/speech.h) a key press is (0: neither).
int win32_speech_key_of(WPARAM vk, const KeyModifiers& m);

// Sound (win32_audio.cpp) -------------------------------------------------------------------

// While the sound device is open: the tick (GetTickCount64) at which it may be closed; 0 when
// none is open. An open device keeps a thread of the sound system awake.
uint64_t win32_audio_close_due();
void win32_audio_close();

// The remembered window (win32_window_memory.cpp) -------------------------------------------

// %APPDATA%\noctila\window.conf; "" without APPDATA.
std::string window_memory_path();
// 0 and `*m` filled, or -1 when the file is missing or damaged (then the defaults hold).
int read_window_memory(const std::string& path, WindowMemory* m);
// Writes the file whole through a new file put in its place, making the folder. 0, or -1.
int write_window_memory(const std::string& path, const WindowMemory& m);

// Text ------------------------------------------------------------------------------------

// UTF-16 to cp437: what has no cp437 character is left out.
std::string wide_to_cp437(const wchar_t* text, size_t count);

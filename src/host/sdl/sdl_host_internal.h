// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of the SDL host shared between its files and its tests.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "host/shared/debug_notes.h"
#include "host/shared/picture_fit.h"
#include "host/shared/window_memory.h"

// Maps a key press to the DOS key bytes (a character, or 0 and a scan code). Returns how
// many bytes it wrote to `out` (0, 1 or 2); 0 means the key is left to text input.
int sdl_key_to_dos(SDL_Scancode scancode, uint16_t modifiers, uint8_t out[2]);

// Which of the voice keys (host/shared/voice_settings.h) a key press is (0: none).
int sdl_speech_key_of(SDL_Scancode scancode, uint16_t modifiers);

// Diagnostics -----------------------------------------------------------------------------

// Runs `fn` with standard error caught, to keep libraries' complaints off it (audio drivers,
// the video drivers SDL probes); what they wrote becomes a debug note.
void with_stderr_silenced(void (*fn)());

// Sound -----------------------------------------------------------------------------------

void sdl_audio_close();
// While a sound device is open: the SDL tick at which it may be closed, its last sound having
// ended; 0 when none is open. A closed device leaves no audio thread waking the process.
Uint64 sdl_audio_close_due();
// Closes the devices whose time has come at tick `now`.
void sdl_audio_close_if_due(Uint64 now);

// The picture ------------------------------------------------------------------------------

// fit_picture and upscale_factors (host/shared/picture_fit.h) in SDL's rectangles.
SDL_Rect sdl_picture_layout(int out_w, int out_h, bool integer_only);
void sdl_upscale_factors(const SDL_Rect& picture, int* fx, int* fy);

// The X server, where there is one (sdl_x11.cpp; sdl_no_x11.cpp where X11 is not there):
// whether a window manager will make `window` full screen (true but on a bare X server).
bool sdl_window_manager_present(SDL_Window* window);

// The display went away: ends the program as closing the window does, touching the display
// no more (sdl_host.cpp). sdl_watch_display_loss has it called when an X server goes.
[[noreturn]] void sdl_end_without_display();
void sdl_watch_display_loss();

// The window remembered between runs ------------------------------------------------------

// $XDG_CONFIG_HOME/noctila/window.conf (else ~/.config/noctila/window.conf); "" when neither
// variable gives an absolute folder.
std::string window_memory_path();
// 0 and `*m` filled, or -1 when the file is missing or damaged (then the defaults hold).
int read_window_memory(const std::string& path, WindowMemory* m);
// Writes the file through a temporary one renamed over it, creating the folders. 0, or -1.
int write_window_memory(const std::string& path, const WindowMemory& m);
// first_window_size (host/shared/picture_fit.h) for a usable desktop in SDL's rectangle.
void first_window_size(const SDL_Rect& usable, int* width, int* height);

// For tests --------------------------------------------------------------------------------

// The window, the last frame converted to 0xAARRGGBB, and how many presents happened.
SDL_Window* sdl_host_window();
const uint32_t* sdl_host_frame_rgb();
int sdl_host_present_count();
// Expands the framebuffer through the palette and uploads it: the CPU side of a present.
void sdl_host_upload_frame();
// The picture's rectangle in renderer output pixels.
SDL_Rect sdl_host_picture_rect();
// Whether the drawn pointer is over the window now (it is hidden while the mouse is away).
bool sdl_host_pointer_inside();
// The geometry written to the window file at the end: the window as it is when not full
// screen, and the full-screen flag.
WindowMemory sdl_host_window_memory();

// The voice's settings remembered between runs: voz.conf beside the window's file.
std::string voice_settings_path();

// Before SDL's video starts: a session bus that is there but does not answer is kept from SDL,
// which would wait on it (sdl_session_bus.cpp).
void sdl_keep_off_silent_bus();

// Gives the window the program's icon (sdl_icon.cpp).
void sdl_set_window_icon(SDL_Window* window);

// Pieces of the SDL host shared between its files and its tests.
#pragma once

#include <SDL.h>

#include <cstdint>

// Maps a key press to the DOS key bytes (a character, or 0 and a scan code). Returns how
// many bytes it wrote to `out` (0, 1 or 2); 0 means the key is left to text input.
int sdl_key_to_dos(SDL_Scancode scancode, uint16_t modifiers, uint8_t out[2]);

// Runs `fn` with standard error sent to /dev/null, to keep audio libraries' complaints off it.
void with_stderr_silenced(void (*fn)());

void sdl_audio_close();

// For tests: the window, the last frame converted to 0xAARRGGBB, and how many presents
// happened.
SDL_Window* sdl_host_window();
const uint32_t* sdl_host_frame_rgb();
int sdl_host_present_count();
// Expands the framebuffer through the palette and uploads it: the CPU side of a present.
void sdl_host_upload_frame();
// The picture's rectangle in renderer output pixels.
SDL_Rect sdl_host_picture_rect();

// The 4:3 height the 200 rows are shown at, as a VGA monitor did.
inline constexpr int DISPLAY_ASPECT_HEIGHT = 240;

// Gives the window the program's icon (sdl_icon.cpp).
void sdl_set_window_icon(SDL_Window* window);

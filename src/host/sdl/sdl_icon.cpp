// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon, painted by the art tool with the desktop icons and compiled in, so the
// program needs no file for it.
#include <SDL.h>

#include "host/sdl/sdl_host_internal.h"
#include "window_icon.inc"

void sdl_set_window_icon(SDL_Window* window) {
    // SDL only reads the pixels, whatever the const of its interface says.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(WINDOW_ICON_RGBA), WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 32,
        WINDOW_ICON_SIZE * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;  // a window without its icon still works
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

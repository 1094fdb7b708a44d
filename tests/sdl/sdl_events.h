// SPDX-License-Identifier: GPL-3.0-or-later
// Events pushed into SDL's queue as the window system would deliver them to the host.
#pragma once

#include <SDL.h>

#include <cstdint>

void push_key(SDL_Scancode sc, uint16_t mod = KMOD_NONE);
void push_key_up(SDL_Scancode sc, uint16_t mod = KMOD_NONE);
void push_text(const char* utf8);
void push_button(bool down, int x, int y, int which = SDL_BUTTON_LEFT);
void push_motion(int x, int y);
void push_window_event(Uint8 event);

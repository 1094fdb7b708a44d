// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl_events.h"

#include <cstring>

#include "host/sdl/sdl_host_internal.h"

namespace {

// Each push fills a zeroed SDL event and queues it for the host to read; mouse and window events
// look up the window's ID every time, since a test may reopen the display.
Uint32 window_id() {
    return SDL_GetWindowID(sdl_host_window());
}

}  // namespace

namespace {

void push_key_event(bool down, SDL_Scancode sc, uint16_t mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    // Pushing an event leaves SDL's own keyboard state alone, so SDL_GetModState does not show
    // this modifier.
    e.key.keysym.mod = mod;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

}  // namespace

void push_key(SDL_Scancode sc, uint16_t mod) {
    push_key_event(true, sc, mod);
}

void push_key_up(SDL_Scancode sc, uint16_t mod) {
    push_key_event(false, sc, mod);
}

void push_text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most 31 of the 32 bytes; the zeroed last one ends the string.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void push_button(bool down, int x, int y, int which) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(which);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Window coordinates, borders included, not picture pixels.
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = window_id();
    SDL_PushEvent(&e);
}

void push_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.windowID = window_id();
    SDL_PushEvent(&e);
}

void push_window_event(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // data1 and data2 stay 0, which suits events without arguments, such as SDL_WINDOWEVENT_ENTER.
    e.window.event = event;
    e.window.windowID = window_id();
    SDL_PushEvent(&e);
}

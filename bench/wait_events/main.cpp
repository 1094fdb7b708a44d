// SPDX-License-Identifier: GPL-3.0-or-later
// The least a window can cost while it waits: one that only waits for events, with no
// timeout. The floor beside which the program's own waiting is measured.
#include <SDL.h>

int main() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("wait for events", 0, 0, 320, 240, 0);
    if (w == nullptr) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    if (r != nullptr) {
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) return 0;
    }
    return 0;
}

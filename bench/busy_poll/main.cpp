// SPDX-License-Identifier: GPL-3.0-or-later
// The way the DOS program waited: a window whose loop polls for input without pausing.
// Only for comparison in the idle-CPU measurement.
#include <SDL.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("busy poll", 0, 0, 320, 240, 0);
    if (w == nullptr) return 1;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return 0;
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A key press to the changed frame ready to present, through the SDL host: the key event
// read, a rating step drawn (two dots, two labels), the frame expanded and uploaded.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "graphics/graphics.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

void key_to_frame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (host_open_display(vga_memory) != 0) {
        state.SkipWithError("no display");
        return;
    }
    video_memory = vga_memory;
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(NOCTILA_GAME_DIR);
    int font = installuserfont("noctila.chr");
    std::filesystem::current_path(old);
    settextstyle(font, HORIZ_DIR, 4);
    int value = 1;
    for (auto _ : state) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
        SDL_PushEvent(&e);
        auto t0 = std::chrono::steady_clock::now();
        KeyCode k = wait_input();
        benchmark::DoNotOptimize(k);
        value = value % 5 + 1;
        draw_dot(202, 41, 6, value, 255);
        draw_dot(165, 31, 6, 7 - value, 219);
        shadow_text(89, 36, "Fuerza", 255, 0);
        shadow_text(89, 46, "Destreza", 15, 0);
        sdl_host_upload_frame();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    host_close_display();
}
BENCHMARK(key_to_frame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

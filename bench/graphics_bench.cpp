// SPDX-License-Identifier: GPL-3.0-or-later
// Presenting a frame through the SDL host, and drawing a label with the screen font.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "graphics/graphics.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"

namespace {

// A whole present through the renderer, scaling included (software on the offscreen driver).
void present_frame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (host_open_display(vga_memory) != 0) {
        state.SkipWithError("no display");
        return;
    }
    uint8_t palette[768];
    for (int i = 0; i < 768; ++i)
        palette[i] = static_cast<uint8_t>(i % 64);
    int n = 0;
    for (auto _ : state) {
        // A changed pixel and a changed palette: the whole frame is expanded and uploaded.
        vga_memory[n % SCREEN_BYTES] = static_cast<uint8_t>(n);
        palette[0] = static_cast<uint8_t>(n & 63);
        host_set_palette(palette);
        host_present();
        ++n;
    }
    host_close_display();
}
BENCHMARK(present_frame)->Unit(benchmark::kMicrosecond);

// Our part of a present: palette expansion, the pointer and the texture upload.
void expand_and_upload(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (host_open_display(vga_memory) != 0) {
        state.SkipWithError("no display");
        return;
    }
    host_mouse_cursor(1);
    int n = 0;
    for (auto _ : state) {
        vga_memory[n++ % SCREEN_BYTES] ^= 1;
        sdl_host_upload_frame();
    }
    host_close_display();
}
BENCHMARK(expand_and_upload)->Unit(benchmark::kMicrosecond);

void label_24_characters(benchmark::State& state) {
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(NOCTILA_GAME_DIR);
    int font = installuserfont("noctila.chr");
    std::filesystem::current_path(old);
    if (font < 0) {
        state.SkipWithError("noctila.chr not built");
        return;
    }
    settextstyle(font, HORIZ_DIR, 4);
    setcolor(15);
    for (auto _ : state) {
        outtextxy(23, 40, "Habilidades secundarias:");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(label_24_characters)->Unit(benchmark::kMicrosecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// A whole present at the window sizes people use: the sharp enlargement (whole factors,
// nearest) and the smooth step to the final size, in SDL's software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "graphics/graphics.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"

namespace {

void present_at_size(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (host_open_display(vga_memory) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_SetWindowSize(sdl_host_window(), static_cast<int>(state.range(0)),
                      static_cast<int>(state.range(1)));
    host_present();
    for (auto _ : state) {
        vga_memory[0] ^= 1;  // a changed frame
        host_present();
    }
    int w, h;
    SDL_GetRendererOutputSize(SDL_GetRenderer(sdl_host_window()), &w, &h);
    if (w != state.range(0) || h != state.range(1)) state.SkipWithError("the window was refused");
    host_close_display();
}
BENCHMARK(present_at_size)
    ->Args({960, 720})
    ->Args({1366, 700})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace

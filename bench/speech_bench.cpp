// SPDX-License-Identifier: GPL-3.0-or-later
// What speech costs the program's own thread, through the SDL host: a key press to the
// request to speak (the key read, the focused control described, the text handed to the
// worker), and the request alone. Run with a daemon that answers and with one stopped by
// SIGSTOP (bench/run_benchmarks.sh does both): the figures should not differ, since the
// program never waits on the daemon.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "forms/form.h"
#include "forms/form_speech.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "toolkit/input.h"

namespace {

int16_t strength = 1;
int16_t pool = 7;

void start_speaking(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (host_open_display(vga_memory) != 0) state.SkipWithError("no display");
    host_start_speech(1);
    page_form.count = 1;
    page_form.current = page_form.previous = 0;
    add_control(&page_form, 0,
                RatingControl{.area = {89, 36, 231, 46},
                              .label_x = 89,
                              .label_y = 36,
                              .label = "Fuerza",
                              .rating = &strength,
                              .min = 1,
                              .max = 5,
                              .places = 5,
                              .dots_x = 202,
                              .dots_y = 41,
                              .pool = &pool,
                              .pool_x = 165,
                              .pool_y = 31,
                              .pool_min = 0,
                              .pool_max = 7,
                              .pool_places = 7});
}

void speech_key_to_request(benchmark::State& state) {
    start_speaking(state);
    for (auto _ : state) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_TAB;
        SDL_PushEvent(&e);
        auto t0 = std::chrono::steady_clock::now();
        KeyCode k = wait_input();
        benchmark::DoNotOptimize(k);
        say_focused_control(&page_form);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(speech_key_to_request)->UseManualTime()->Unit(benchmark::kMicrosecond);

void speech_request(benchmark::State& state) {
    start_speaking(state);
    for (auto _ : state)
        host_speak("Fuerza: puntuaci\xa2n, 1 de 5.");
}
BENCHMARK(speech_request)->Unit(benchmark::kMicrosecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// What speech costs the program's own thread, through the SDL host: a key press to the
// request to speak (the key read, the focused control described, the text handed to the
// worker), and the request alone. Run with a daemon that answers and with one stopped by
// SIGSTOP (bench/run_benchmarks.sh does both): the figures should not differ, since the
// program never waits on the daemon.
//
// Then a key press to the first sound of espeak-ng's voice, with speech-dispatcher not to be
// had (run_benchmarks.sh points it at a socket that is not there): the text left in the
// mailbox, the worker taking it, espeak-ng making its first piece of sound and the host
// queueing it on its sound output. The moment the sound is queued is taken by this
// program's own SDL_QueueAudio below, which stands in front of SDL's and hands it on.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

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

// Sound queued on SDL's output: how many times, and when last.
struct Queued {
    std::mutex lock;
    std::condition_variable changed;
    int64_t count = 0;
    std::chrono::steady_clock::time_point last;
};
Queued& queued = *new Queued;  // never freed: the worker may queue sound as the program ends

int64_t queued_count() {
    std::lock_guard<std::mutex> hold(queued.lock);
    return queued.count;
}

// When sound was first queued after the `before`th time, if it was within `limit`.
std::optional<std::chrono::steady_clock::time_point> sound_after(int64_t before,
                                                                 std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> hold(queued.lock);
    if (!queued.changed.wait_for(hold, limit, [&] { return queued.count > before; })) {
        return std::nullopt;
    }
    return queued.last;
}

// Cuts off what is said and waits until no sound has been queued for a while: the worker
// idle, so the next sound is the next text's.
void hush() {
    host_speak("");
    for (int64_t before = -1; before != queued_count();) {
        before = queued_count();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
}

void espeak_key_to_sound(benchmark::State& state) {
    start_speaking(state);
    // espeak-ng loaded and its voice chosen, by the greeting.
    if (!sound_after(0, std::chrono::seconds(10))) {
        state.SkipWithError("no sound: espeak-ng with its voices, and no speech-dispatcher?");
        return;
    }
    hush();
    for (auto _ : state) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_TAB;
        int64_t before = queued_count();
        SDL_PushEvent(&e);
        auto t0 = std::chrono::steady_clock::now();
        KeyCode k = wait_input();
        benchmark::DoNotOptimize(k);
        say_focused_control(&page_form);
        auto heard = sound_after(before, std::chrono::seconds(2));
        if (!heard) {
            state.SkipWithError("no sound from espeak-ng within 2 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*heard - t0).count());
        hush();
    }
}
BENCHMARK(espeak_key_to_sound)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// SDL's own, with the moment noted after it queued the samples.
int SDL_QueueAudio(SDL_AudioDeviceID device, const void* data, Uint32 length) {
    using QueueAudio = int (*)(SDL_AudioDeviceID, const void*, Uint32);
    static auto sdl_own = reinterpret_cast<QueueAudio>(dlsym(RTLD_NEXT, "SDL_QueueAudio"));
    int result = sdl_own != nullptr ? sdl_own(device, data, length) : -1;
    {
        std::lock_guard<std::mutex> hold(queued.lock);
        ++queued.count;
        queued.last = std::chrono::steady_clock::now();
    }
    queued.changed.notify_all();
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker as a square wave through SDL audio. Without a sound device the tones
// are silent but still take their time. The device is opened for a beep and closed soon
// after it, when the program waits: an open device keeps a thread waking many times a second.
#include <SDL.h>

#include <vector>

#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int16_t AMPLITUDE = 2500;  // the speaker was loud; keep the square wave gentle
// How long the device stays open after a tone: room for its last samples to be heard, and
// for the next tone of a beep to follow without opening it again.
constexpr Uint64 CLOSE_AFTER_MS = 250;

bool audio_tried = false;
SDL_AudioDeviceID audio_device = 0;
Uint64 last_tone_end = 0;

void open_audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    audio_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void close_audio() {
    SDL_CloseAudioDevice(audio_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void sdl_audio_close() {
    if (audio_device != 0) {
        with_stderr_silenced(close_audio);
        audio_tried = false;  // the next tone opens it again
    }
    audio_device = 0;
}

Uint64 sdl_audio_close_due() {
    return audio_device != 0 ? last_tone_end + CLOSE_AFTER_MS : 0;
}

void host_tone(int hz, int ms) {
    host_present();
    if (!audio_tried) {
        audio_tried = true;
        with_stderr_silenced(open_audio);
    }
    if (audio_device != 0 && hz > 0 && ms > 0) {
        std::vector<int16_t> samples(static_cast<size_t>(SAMPLE_RATE) * static_cast<size_t>(ms) /
                                     1000);
        int half_period = SAMPLE_RATE / (2 * hz);
        if (half_period < 1) half_period = 1;
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = ((i / static_cast<size_t>(half_period)) % 2) ? -AMPLITUDE : AMPLITUDE;
        }
        SDL_QueueAudio(audio_device, samples.data(),
                       static_cast<Uint32>(samples.size() * sizeof(int16_t)));
        SDL_PauseAudioDevice(audio_device, 0);
    }
    SDL_Delay(static_cast<Uint32>(ms > 0 ? ms : 0));
    last_tone_end = SDL_GetTicks64();
}

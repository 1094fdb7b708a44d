// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker as a square wave through SDL audio, and the voice's own sounds (the short
// sounds beside speech, and espeak-ng's voice) on a device of their own. Without a sound
// device the tones are silent but still take their time. Each device is opened when it has
// something to play and closed soon after, when the program waits: an open device keeps a
// thread waking many times a second.
#include <SDL.h>

#include <mutex>
#include <vector>

#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "host/shared/speech.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int16_t AMPLITUDE = 2500;  // the speaker was loud; keep the square wave gentle
// How long the device stays open after a tone: room for its last samples to be heard, and
// for the next tone of a beep to follow without opening it again.
constexpr Uint64 CLOSE_AFTER_MS = 250;

// How long the voice's device stays open once it has played everything.
constexpr Uint64 VOICE_CLOSE_AFTER_MS = 1000;
// How often a wait looks again while the voice's device still plays.
constexpr Uint64 VOICE_PLAYING_LOOK_MS = 200;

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

// The voice's device: played into from the speech worker's thread as well as the program's,
// so everything about it is under its lock. Never freed: the worker may be using it as the
// program ends.
struct VoiceOutput {
    std::mutex lock;
    SDL_AudioDeviceID device = 0;
    int rate = 0;  // its samples a second
    bool failed = false;
    Uint64 last_play = 0;
};
VoiceOutput& voice = *new VoiceOutput;

void open_voice(int rate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        voice.failed = true;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    voice.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (voice.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        voice.failed = true;  // no sound device: the voice's sounds are not tried again
        return;
    }
    voice.rate = rate;
}

void close_voice() {
    if (voice.device == 0) return;
    SDL_CloseAudioDevice(voice.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    voice.device = 0;
}

Uint64 voice_close_due() {
    std::lock_guard<std::mutex> hold(voice.lock);
    if (voice.device == 0) return 0;
    Uint64 now = SDL_GetTicks64();
    if (SDL_GetQueuedAudioSize(voice.device) > 0) return now + VOICE_PLAYING_LOOK_MS;
    return voice.last_play + VOICE_CLOSE_AFTER_MS > now ? voice.last_play + VOICE_CLOSE_AFTER_MS
                                                        : now;
}

}  // namespace

void sdl_audio_close() {
    if (audio_device != 0) {
        with_stderr_silenced(close_audio);
        audio_tried = false;  // the next tone opens it again
    }
    audio_device = 0;
    std::lock_guard<std::mutex> hold(voice.lock);
    close_voice();
}

void sdl_audio_close_if_due(Uint64 now) {
    if (audio_device != 0 && now >= last_tone_end + CLOSE_AFTER_MS) {
        with_stderr_silenced(close_audio);
        audio_tried = false;
        audio_device = 0;
    }
    Uint64 due = voice_close_due();
    if (due != 0 && now >= due) {
        std::lock_guard<std::mutex> hold(voice.lock);
        if (voice.device != 0 && SDL_GetQueuedAudioSize(voice.device) == 0) close_voice();
    }
}

Uint64 sdl_audio_close_due() {
    Uint64 tone = audio_device != 0 ? last_tone_end + CLOSE_AFTER_MS : 0;
    Uint64 spoken = voice_close_due();
    if (tone == 0 || (spoken != 0 && spoken < tone)) return spoken;
    return tone;
}

void speech_sound_play(const int16_t* samples, size_t count, int sample_rate) {
    if (samples == nullptr || count == 0 || sample_rate <= 0) return;
    std::lock_guard<std::mutex> hold(voice.lock);
    if (voice.device != 0 && voice.rate != sample_rate) close_voice();
    if (voice.device == 0 && !voice.failed) open_voice(sample_rate);
    if (voice.device == 0) return;
    SDL_QueueAudio(voice.device, samples, static_cast<Uint32>(count * sizeof(int16_t)));
    SDL_PauseAudioDevice(voice.device, 0);
    voice.last_play = SDL_GetTicks64();
}

void speech_sound_stop() {
    std::lock_guard<std::mutex> hold(voice.lock);
    if (voice.device != 0) SDL_ClearQueuedAudio(voice.device);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The voice when speech-dispatcher cannot be had: espeak-ng in the process, libespeak-ng
// loaded at run time (a machine without it runs silently), its samples played through the
// program's own sound output (host/shared/speech.h's speech_sound_play). A speech backend
// of the speech worker (host/shared/speech_worker.h), called from its thread alone: the text
// is made into sound much faster than it is heard, and a newer text stops the making.
#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstring>

#include "host/shared/speech.h"
#include "host/shared/speech_worker.h"
#include "texts/texts.h"

namespace {

// espeak-ng's own rate, in words a minute, and its limits.
constexpr double DEFAULT_WORDS_A_MINUTE = 175;
constexpr int SLOWEST_WORDS_A_MINUTE = 80;
constexpr int FASTEST_WORDS_A_MINUTE = 450;

// espeak-ng's own calls, which report a failure (espeak_Initialize ends the process on one).
struct Espeak {
    decltype(&espeak_ng_InitializePath) initialize_path = nullptr;
    decltype(&espeak_ng_Initialize) initialize = nullptr;
    decltype(&espeak_ng_InitializeOutput) initialize_output = nullptr;
    decltype(&espeak_ng_GetSampleRate) sample_rate = nullptr;
    decltype(&espeak_ng_ClearErrorContext) clear_error = nullptr;
    decltype(&espeak_SetSynthCallback) set_synth_callback = nullptr;
    decltype(&espeak_SetVoiceByName) set_voice_by_name = nullptr;
    decltype(&espeak_SetParameter) set_parameter = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
};

Espeak espeak;
int sample_rate = 0;  // 0 until initialised
int rate_set = 0;

template <typename F>
bool load(void* library, const char* name, F* fn) {
    *fn = reinterpret_cast<F>(dlsym(library, name));
    return *fn != nullptr;
}

// Hands each piece of sound to the host as it is made; stops making it once a newer text
// waits.
int take_samples(short* samples, int count, espeak_EVENT*) {
    if (speech_worker_superseded()) return 1;
    if (samples != nullptr && count > 0) {
        speech_sound_play(samples, static_cast<size_t>(count), sample_rate);
    }
    return 0;
}

bool espeak_load() {
    void* lib = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    Espeak& e = espeak;
    return load(lib, "espeak_ng_InitializePath", &e.initialize_path) &&
           load(lib, "espeak_ng_Initialize", &e.initialize) &&
           load(lib, "espeak_ng_InitializeOutput", &e.initialize_output) &&
           load(lib, "espeak_ng_GetSampleRate", &e.sample_rate) &&
           load(lib, "espeak_ng_ClearErrorContext", &e.clear_error) &&
           load(lib, "espeak_SetSynthCallback", &e.set_synth_callback) &&
           load(lib, "espeak_SetVoiceByName", &e.set_voice_by_name) &&
           load(lib, "espeak_SetParameter", &e.set_parameter) &&
           load(lib, "espeak_Synth", &e.synth);
}

bool espeak_connect() {
    if (sample_rate > 0) return true;
    // Without its voices' data it cannot speak.
    espeak.initialize_path(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak.initialize(&context);
    espeak.clear_error(&context);
    if (status != ENS_OK) return false;
    if (espeak.initialize_output(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr) != ENS_OK) return false;
    int rate = espeak.sample_rate();
    if (rate <= 0) return false;
    espeak.set_synth_callback(take_samples);
    if (espeak.set_voice_by_name(tr_utf8(TEXT_LANGUAGE_CODE)) != EE_OK) return false;
    sample_rate = rate;
    return true;
}

bool espeak_say(const char* utf8, int rate) {
    speech_sound_stop();
    if (utf8[0] == 0 || speech_worker_superseded()) return true;
    if (rate != rate_set) {
        double wpm = DEFAULT_WORDS_A_MINUTE * std::pow(2.0, rate / 80.0);
        int words = static_cast<int>(wpm);
        if (words < SLOWEST_WORDS_A_MINUTE) words = SLOWEST_WORDS_A_MINUTE;
        if (words > FASTEST_WORDS_A_MINUTE) words = FASTEST_WORDS_A_MINUTE;
        espeak.set_parameter(espeakRATE, words, 0);
        rate_set = rate;
    }
    espeak_ERROR e = espeak.synth(utf8, std::strlen(utf8) + 1, 0, POS_CHARACTER, 0,
                                  espeakCHARS_UTF8, nullptr, nullptr);
    return e == EE_OK;
}

// After speech-dispatcher (rank 0).
constexpr SpeechBackend ESPEAK{espeak_load, espeak_connect, espeak_say, nullptr};
[[maybe_unused]] const bool added = speech_add_backend(&ESPEAK, 10);

}  // namespace

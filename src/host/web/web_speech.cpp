// SPDX-License-Identifier: GPL-3.0-or-later
// The speech service: the browser's own voices (speechSynthesis), in the catalogue's
// language. On when the program is asked to speak, or by the page's own setting: "Voz" in the
// strip, or ?voz=1 in the address (the page keeps the choice). What speech keeps (the last
// text, the page reader, the voice keys) is host/shared/speech.h's; the voice's settings are
// kept in the page's localStorage, and its short sounds are played through WebAudio.
#include <emscripten.h>

#include <cmath>
#include <string>

#include "host/shared/speech.h"
#include "texts/texts.h"

namespace {

// The voice's rate as the page's utterances take it (1 its own): half to twice.
double utterance_rate = 1.0;

}  // namespace

EM_JS(int, web_js_start_speech, (int asked),
      { return Module.noctilaPage.startSpeech(asked > 0) ? 1 : 0; });
EM_JS(int, web_js_speech_on, (), { return Module.noctilaPage.speechOn() ? 1 : 0; });
EM_JS(void, web_js_say, (const char* utf8, const char* voice, double rate),
      { Module.noctilaPage.say(UTF8ToString(utf8), UTF8ToString(voice), rate); });
EM_JS(char*, web_js_voice_settings, (), {
    let text = null;
    try {
        text = localStorage.getItem('noctila-voz-ajustes');
    } catch (e) { /* private mode */
    }
    if (!text) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, web_js_keep_voice_settings, (const char* text), {
    try {
        localStorage.setItem('noctila-voz-ajustes', UTF8ToString(text));
    } catch (e) { /* private mode: for this visit only */
    }
});
// The voice's short sounds, one after another on an audio context of their own.
EM_JS(void, web_js_play, (const int16_t* samples, int count, int rate), {
    try {
        if (!Module.noctilaVoiceAudio)
            Module.noctilaVoiceAudio = {context : new AudioContext(), end : 0, playing : []};
        var voice = Module.noctilaVoiceAudio;
        var context = voice.context;
        if (context.state == 'suspended') context.resume().catch(function(){});
        var buffer = context.createBuffer(1, count, rate);
        var channel = buffer.getChannelData(0);
        for (var i = 0; i < count; ++i)
            channel[i] = HEAP16[(samples >> 1) + i] / 32768;
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        var start = Math.max(context.currentTime, voice.end);
        source.start(start);
        voice.end = start + count / rate;
        voice.playing.push(source);
        source.onended = function() {
            voice.playing.splice(voice.playing.indexOf(source), 1);
        };
    } catch (e) {
        console.error(e);
    }
});
EM_JS(void, web_js_stop_sounds, (), {
    var voice = Module.noctilaVoiceAudio;
    if (!voice) return;
    voice.playing.forEach(function(source) {
        try {
            source.stop();
        } catch (e) { /* already ended */
        }
    });
    voice.playing = [];
    voice.end = 0;
});

bool speech_service_start(bool asked) {
    return web_js_start_speech(asked ? 1 : 0) != 0;
}

bool speech_service_on() {
    return web_js_speech_on() != 0;
}

void speech_service_say(const char* utf8) {
    web_js_say(utf8, tr_utf8(TEXT_LANGUAGE_VOICE), utterance_rate);
}

void speech_service_set_rate(int rate) {
    utterance_rate = std::pow(2.0, rate / static_cast<double>(VOICE_RATE_FASTEST));
}

void speech_service_before_wait() {}

bool speech_settings_load(VoiceSettings* s) {
    char* text = web_js_voice_settings();
    if (text == nullptr) return false;
    bool read = parse_voice_settings(text, s) == 0;
    free(text);
    return read;
}

void speech_settings_save(const VoiceSettings& s) {
    web_js_keep_voice_settings(format_voice_settings(s).c_str());
}

void speech_sound_play(const int16_t* samples, size_t count, int sample_rate) {
    if (samples != nullptr && count > 0) web_js_play(samples, static_cast<int>(count), sample_rate);
}

void speech_sound_stop() {
    web_js_stop_sounds();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Speech as every host that speaks gives it: host.h's speech over the speech service of the
// host's system. Kept here: whether speech is on, the greeting, the last text said (for the
// repeat key), the page reader (the read-the-page and review keys call it at the program's
// next wait for input), the voice's settings (its rate, detail and short sounds) and the voice
// keys that change them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/shared/voice_settings.h"

// Acts on voice key `which` (host/shared/voice_settings.h; a held key's repeats do nothing):
// true when it was taken (speech is on or being decided), false when the key goes to the
// program as any other. The keys are the host's own while speech is on: F2 repeats the last
// words, F3 reads the page, F4 says the focused control, F5 and F6 slow and speed the voice,
// F7 steps the detail, Shift+F7 turns the short sounds on or off, F8 silences the voice.
bool speech_key(int which, bool repeat);
// Called by the host before every wait for input: the screen is whole then, so the page is
// read here.
void speech_before_wait();

// The speech service of a host's system: each host that speaks implements these five
// (host/shared/speech_worker.h for a service reached from a thread of its own, the browser's
// voices, none).
// Decides at start: `asked` when the player asked for speech. True when speech is on (or
// being decided) from now on; the greeting is said then.
bool speech_service_start(bool asked);
// Whether speech is on (or being decided) now.
bool speech_service_on();
// Says `utf8`, cutting off what was being said; returns at once. "" only cuts it off.
void speech_service_say(const char* utf8);
// The voice's rate from now on, VOICE_RATE_SLOWEST to VOICE_RATE_FASTEST (0: the service's own).
void speech_service_set_rate(int rate);
// Before every wait for input, on the program's thread: what the service has to tell.
void speech_service_before_wait();

// What each host that speaks gives speech besides its service:
// The settings the player left, into `*s`: false when there are none (then the defaults).
bool speech_settings_load(VoiceSettings* s);
// Keeps the settings for the next run (a failure only means the defaults then).
void speech_settings_save(const VoiceSettings& s);
// Plays `count` samples (mono, signed 16-bit, `sample_rate` a second) through the host's own
// sound output, after what it is playing; returns at once. Callable from any thread.
void speech_sound_play(const int16_t* samples, size_t count, int sample_rate);
// Stops what speech_sound_play is playing and drops what it has not played yet.
void speech_sound_stop();

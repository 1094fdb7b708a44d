// SPDX-License-Identifier: GPL-3.0-or-later
// Speech as every host that speaks gives it: host.h's host_start_speech, host_speak and
// host_set_page_reader over the speech service of the host's system. Kept here: whether
// speech is on, the greeting, the last text said (for the repeat key), and the page reader,
// which the read-the-page key calls at the program's next wait for input.
#pragma once

// The two keys a host keeps for itself while speech is on (F2 and F3, with no modifier: no
// screen of the program uses them, and a desktop's screen reader keeps its own keys to
// combinations with Insert or Caps Lock and to the keypad). Never passed on to the program.
inline constexpr int SPEECH_KEY_REPEAT = 1;     // says the last text again
inline constexpr int SPEECH_KEY_READ_PAGE = 2;  // reads the whole screen

// Acts on speech key `which` (0: none; a held key's repeats do nothing): true when it was
// taken (speech is on or being decided), false when the key goes to the program as any other.
bool speech_key(int which, bool repeat);
// Called by the host before every wait for input: the screen is whole then, so the page is
// read here.
void speech_before_wait();

// The speech service of a host's system: each host that speaks implements these four
// (host/shared/speech_worker.h for a service reached from a thread of its own, the browser's
// voices, none).
// Decides at start: `asked` when the player asked for speech. True when speech is on (or
// being decided) from now on; the greeting is said then.
bool speech_service_start(bool asked);
// Whether speech is on (or being decided) now.
bool speech_service_on();
// Says `utf8`, cutting off what was being said; returns at once.
void speech_service_say(const char* utf8);
// Before every wait for input, on the program's thread: what the service has to tell.
void speech_service_before_wait();

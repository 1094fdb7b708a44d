// SPDX-License-Identifier: GPL-3.0-or-later
// The speech service (host/shared/speech.h) for a system whose speech library may be
// missing, slow, stuck or gone: one worker thread alone talks to it; the program's thread
// only leaves the newest text in a one-item mailbox and goes on, so the service costs it
// nothing. The worker cancels what is being said and says the new text; a service that
// fails is tried again after a pause, and the player is told once that speech cannot be had.
// Without the player's word (nor NOCTILA_VOZ), the worker first asks whether a screen reader
// runs (host/shared/screen_reader.h).
//
// The speech backend of the system, called from the worker's thread alone:
#pragma once

// Loads the speech library: false when it is missing.
bool speech_backend_load();
// Connects to the speech service: false when it cannot be had now.
bool speech_backend_connect();
// Cuts off what is being said and says `utf8`: false when the service went away (the
// connection is then closed; the next text connects again).
bool speech_backend_say(const char* utf8);
// What the player is told, once, on standard error, when speech cannot be had (cp437): the
// library is missing (`library_missing`), or the service does not answer.
const char* speech_backend_unreachable_text(bool library_missing);

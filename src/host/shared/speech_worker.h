// SPDX-License-Identifier: GPL-3.0-or-later
// The speech service (host/shared/speech.h) for a system whose speech library may be
// missing, slow, stuck or gone: one worker thread alone talks to it; the program's thread
// only leaves the newest text in a one-item mailbox and goes on, so the service costs it
// nothing. The worker cancels what is being said and says the new text, and drops a text that
// a newer one replaced while it waited on the service. A call to the service that does not
// end in time (a service stopped, or one that floods its answer) is broken off and the
// connection dropped; a service that fails is tried again after a pause, and the player is
// told once that speech cannot be had. Without the player's word (nor NOCTILA_VOZ), the
// worker first asks whether a screen reader runs (host/shared/screen_reader.h).
//
// The worker speaks through the first of the system's speech backends that can be had: one
// whose library is missing or whose service is not there at all gives way to the next (a
// service there but not answering does not: it is waited for).
#pragma once

#include "texts/texts.h"

// A speech backend, called from the worker's thread alone (but `interrupt`).
struct SpeechBackend {
    // Loads the speech library: false when it is missing.
    bool (*load)();
    // Connects to the speech service: false when it cannot be had now.
    bool (*connect)();
    // Cuts off what is being said and says `utf8` ("" only cuts off) at `rate`
    // (VOICE_RATE_SLOWEST to VOICE_RATE_FASTEST): false when the service went away (the
    // connection is then closed; the next text connects again).
    bool (*say)(const char* utf8, int rate);
    // From the worker's watchdog, on another thread: makes a call to the service that has
    // gone on too long return at once (with a failure). May do nothing.
    void (*interrupt)();
    // What the player is told when no backend can be had, in the words of the system's
    // first backend (its library missing, its service not answering); TEXT_COUNT for the
    // usual ones.
    TextId no_library = TEXT_COUNT;
    TextId no_service = TEXT_COUNT;
};

// Adds a backend, at program start-up (a static initialiser of its file): the lower `rank`,
// the sooner it is tried.
bool speech_add_backend(const SpeechBackend* backend, int rank);

// For a backend, during its say: true when a newer text is waiting, so what is being made
// of this one can be dropped.
bool speech_worker_superseded();

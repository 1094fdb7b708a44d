// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/speech_worker.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "host/host.h"
#include "host/shared/screen_reader.h"
#include "host/shared/speech.h"

namespace {

// What speech is doing. ASKING: the desktop is being asked whether a screen reader runs.
enum SpeechState : int { SPEECH_OFF, SPEECH_ASKING, SPEECH_ON };

// After the service failed, the next text tries again only after this long.
constexpr auto RECONNECT_PAUSE = std::chrono::seconds(2);
// A call to the service that has not returned after this long means a stuck service.
constexpr auto STUCK_AFTER = std::chrono::seconds(3);

// Shared between the two threads. Allocated once and never freed: the worker may still be
// inside the service's library when the process ends.
struct Mailbox {
    std::mutex lock;
    std::condition_variable posted;
    std::string text;  // UTF-8, the newest text not yet taken
    bool full = false;
};

Mailbox* mailbox = nullptr;
std::atomic<int> state{SPEECH_OFF};
// Why speech cannot be had, set by the worker and told by the program's thread.
enum Unreachable : int { REACHED, NO_LIBRARY, NO_SERVICE };
std::atomic<int> unreachable{REACHED};
// When the worker's call to the service began, in steady-clock ticks; 0 while it is in none.
std::atomic<int64_t> call_began{0};

// The program's thread only.
bool unreachable_told = false;

std::string take_text() {
    std::unique_lock<std::mutex> hold(mailbox->lock);
    mailbox->posted.wait(hold, [] { return mailbox->full; });
    mailbox->full = false;
    return std::move(mailbox->text);
}

int64_t ticks_now() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// Marks the worker as inside a call to the service for as long as it lives.
struct InCall {
    InCall() { call_began = ticks_now(); }
    ~InCall() { call_began = 0; }
};

bool connect() {
    InCall marked;
    return speech_backend_connect();
}

void worker(bool decided) {
    if (!decided) {
        if (!screen_reader_running()) {
            state = SPEECH_OFF;
            return;
        }
        state = SPEECH_ON;
    }
    bool loaded = speech_backend_load();
    bool connected = false;
    auto next_try = std::chrono::steady_clock::now();
    for (;;) {
        std::string text = take_text();
        if (!loaded) {
            unreachable = NO_LIBRARY;
            continue;
        }
        if (!connected) {
            if (std::chrono::steady_clock::now() < next_try) continue;
            connected = connect();
            if (!connected) {
                unreachable = NO_SERVICE;
                next_try = std::chrono::steady_clock::now() + RECONNECT_PAUSE;
                continue;
            }
        }
        InCall marked;
        if (!speech_backend_say(text.c_str())) {  // the service went away
            connected = false;
            unreachable = NO_SERVICE;
            next_try = std::chrono::steady_clock::now() + RECONNECT_PAUSE;
        }
    }
}

void* run_worker(void* decided) {
    worker(decided != nullptr);
    return nullptr;
}

void post(const char* utf8) {
    {
        std::lock_guard<std::mutex> hold(mailbox->lock);
        mailbox->text = utf8;
        mailbox->full = true;
    }
    mailbox->posted.notify_one();
}

void tell_unreachable_once() {
    if (unreachable_told) return;
    int64_t began = call_began.load();
    auto stuck = std::chrono::duration_cast<std::chrono::steady_clock::duration>(STUCK_AFTER);
    if (began != 0 && ticks_now() - began > stuck.count()) unreachable = NO_SERVICE;
    int why = unreachable.load();
    if (why == REACHED) return;
    unreachable_told = true;
    host_write_error(speech_backend_unreachable_text(why == NO_LIBRARY));
}

bool switched(const char* value, bool* on) {
    if (value == nullptr || value[0] == 0) return false;
    *on = std::strcmp(value, "0") != 0;
    return true;
}

}  // namespace

bool speech_service_start(bool asked) {
    if (mailbox != nullptr) return false;
    bool on = asked;
    bool decided = on || switched(std::getenv("NOCTILA_VOZ"), &on);
    if (decided && !on) return false;
    mailbox = new Mailbox;
    state = decided ? SPEECH_ON : SPEECH_ASKING;
    // The worker is never joined: it may be inside the service's library when the program
    // ends. Without a thread there is no speech, and nothing else changes.
    pthread_t thread;
    static int decided_mark = 1;
    if (pthread_create(&thread, nullptr, run_worker, decided ? &decided_mark : nullptr) != 0) {
        state = SPEECH_OFF;
        return false;
    }
    pthread_detach(thread);
    return true;
}

bool speech_service_on() {
    return state.load() != SPEECH_OFF;
}

void speech_service_say(const char* utf8) {
    post(utf8);
    tell_unreachable_once();
}

void speech_service_before_wait() {
    tell_unreachable_once();
}

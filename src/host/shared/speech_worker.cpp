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
#include <vector>

#include "host/host.h"
#include "host/shared/earcons.h"
#include "host/shared/screen_reader.h"
#include "host/shared/speech.h"
#include "texts/texts.h"

namespace {

// What speech is doing. ASKING: the desktop is being asked whether a screen reader runs.
enum SpeechState : int { SPEECH_OFF, SPEECH_ASKING, SPEECH_ON };

// After the service failed, the next text tries again only after this long.
constexpr auto RECONNECT_PAUSE = std::chrono::seconds(2);
// A call to the service that has not returned after this long is broken off: a stopped
// service, or one that floods its answer (the library would read it for ever, growing).
constexpr auto BREAK_OFF_AFTER = std::chrono::milliseconds(1500);
// A call to the service that has not returned after this long means a stuck service (one
// that cannot be broken off, as a connection being made).
constexpr auto STUCK_AFTER = std::chrono::seconds(3);
constexpr int MAX_BACKENDS = 4;

struct RankedBackend {
    const SpeechBackend* backend;
    int rank;
};

// The system's backends, best first. Filled by static initialisers: kept in a function so
// it is there before the first of them runs.
struct Backends {
    RankedBackend list[MAX_BACKENDS];
    int count = 0;
};
Backends& backends() {
    static Backends all;
    return all;
}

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
std::atomic<int> rate{0};
// Why speech cannot be had, set by the worker and told by the program's thread.
enum Unreachable : int { REACHED, NO_LIBRARY, NO_SERVICE };
std::atomic<int> unreachable{REACHED};

// The worker's call to a backend under way, watched by the watchdog thread: when it began
// (steady-clock ticks; 0 while there is none), and the backend. Never freed, as the mailbox.
struct CallWatch {
    std::mutex lock;
    std::condition_variable changed;
    const SpeechBackend* backend = nullptr;
    bool broken_off = false;  // the last call was
};
CallWatch* watch = new CallWatch;
std::atomic<int64_t> call_began{0};

// The program's thread only.
bool unreachable_told = false;

int64_t ticks_now() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

template <typename Duration>
int64_t ticks(Duration d) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(d).count();
}

// Marks the worker as inside a call to `backend` for as long as it lives; broken_off() says
// whether the watchdog had to break it off.
struct InCall {
    explicit InCall(const SpeechBackend* backend) {
        std::lock_guard<std::mutex> hold(watch->lock);
        watch->backend = backend;
        watch->broken_off = false;
        call_began = ticks_now();
        watch->changed.notify_all();
    }
    ~InCall() {
        std::lock_guard<std::mutex> hold(watch->lock);
        call_began = 0;
        watch->changed.notify_all();
    }
    static bool broken_off() {
        std::lock_guard<std::mutex> hold(watch->lock);
        return watch->broken_off;
    }
};

// Breaks off a call that goes on too long. Sleeps while there is none.
void* watchdog(void*) {
    std::unique_lock<std::mutex> hold(watch->lock);
    for (;;) {
        watch->changed.wait(hold, [] { return call_began.load() != 0; });
        int64_t began = call_began.load();
        auto due = std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(began + ticks(BREAK_OFF_AFTER)));
        if (watch->changed.wait_until(hold, due, [&] { return call_began.load() != began; })) {
            continue;
        }
        watch->broken_off = true;
        if (watch->backend->interrupt != nullptr) watch->backend->interrupt();
        watch->changed.wait(hold, [&] { return call_began.load() != began; });
    }
}

std::string take_text() {
    std::unique_lock<std::mutex> hold(mailbox->lock);
    mailbox->posted.wait(hold, [] { return mailbox->full; });
    mailbox->full = false;
    return std::move(mailbox->text);
}

// The first backend, best first, that loaded and connects: its index, or -1. A service that
// is there but does not answer (its call broken off) is waited for, not passed over.
int connect_first(const bool* loaded) {
    Backends& all = backends();
    for (int i = 0; i < all.count; ++i) {
        if (!loaded[i]) continue;
        const SpeechBackend* b = all.list[i].backend;
        bool connected;
        {
            InCall marked(b);
            connected = b->connect();
        }
        if (connected) return i;
        if (InCall::broken_off()) return -1;
    }
    return -1;
}

void worker(bool decided) {
    if (!decided) {
        if (!screen_reader_running()) {
            state = SPEECH_OFF;
            return;
        }
        state = SPEECH_ON;
    }
    Backends& all = backends();
    bool loaded[MAX_BACKENDS] = {};
    bool any_loaded = false;
    for (int i = 0; i < all.count; ++i) {
        loaded[i] = all.list[i].backend->load();
        any_loaded = any_loaded || loaded[i];
    }
    int current = -1;  // the backend connected
    auto next_try = std::chrono::steady_clock::now();
    for (;;) {
        std::string text = take_text();
        if (!any_loaded) {
            unreachable = NO_LIBRARY;
            continue;
        }
        // A service gone may have left another to speak: the same text tries it at once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (current < 0) {
                if (std::chrono::steady_clock::now() < next_try) break;
                current = connect_first(loaded);
                if (current < 0) {
                    unreachable = NO_SERVICE;
                    next_try = std::chrono::steady_clock::now() + RECONNECT_PAUSE;
                    break;
                }
            }
            // A newer text came while the service kept the worker waiting: this one is old.
            if (speech_worker_superseded()) break;
            const SpeechBackend* b = all.list[current].backend;
            bool said;
            {
                InCall marked(b);
                said = b->say(text.c_str(), rate.load());
            }
            if (said) break;
            current = -1;
            if (InCall::broken_off()) {  // there, but stuck or misbehaving: not passed over
                unreachable = NO_SERVICE;
                next_try = std::chrono::steady_clock::now() + RECONNECT_PAUSE;
                break;
            }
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
    if (began != 0 && ticks_now() - began > ticks(STUCK_AFTER)) unreachable = NO_SERVICE;
    int why = unreachable.load();
    if (why == REACHED) return;
    unreachable_told = true;
    const Backends& all = backends();
    const SpeechBackend* first = all.count > 0 ? all.list[0].backend : nullptr;
    TextId no_library = TEXT_VOICE_NO_LIBRARY;
    TextId no_service = TEXT_VOICE_NO_SERVICE;
    if (first != nullptr && first->no_library != TEXT_COUNT) no_library = first->no_library;
    if (first != nullptr && first->no_service != TEXT_COUNT) no_service = first->no_service;
    host_write_error(tr(why == NO_LIBRARY ? no_library : no_service));
    std::vector<int16_t> beeps = no_voice_beeps();
    speech_sound_play(beeps.data(), beeps.size(), EARCON_SAMPLE_RATE);
}

bool switched(const char* value, bool* on) {
    if (value == nullptr || value[0] == 0) return false;
    *on = std::strcmp(value, "0") != 0;
    return true;
}

bool start_thread(void* (*run)(void*), void* argument) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, run, argument) != 0) return false;
    pthread_detach(thread);
    return true;
}

}  // namespace

bool speech_add_backend(const SpeechBackend* backend, int rank) {
    Backends& all = backends();
    if (all.count == MAX_BACKENDS) return false;
    int i = all.count++;
    while (i > 0 && all.list[i - 1].rank > rank) {
        all.list[i] = all.list[i - 1];
        --i;
    }
    all.list[i] = RankedBackend{backend, rank};
    return true;
}

bool speech_worker_superseded() {
    std::lock_guard<std::mutex> hold(mailbox->lock);
    return mailbox->full;
}

bool speech_service_start(bool asked) {
    if (mailbox != nullptr) return false;
    bool on = asked;
    bool decided = on || switched(std::getenv("NOCTILA_VOZ"), &on);
    if (decided && !on) return false;
    mailbox = new Mailbox;
    state = decided ? SPEECH_ON : SPEECH_ASKING;
    // The threads are never joined: the worker may be inside the service's library when the
    // program ends. Without them there is no speech, and nothing else changes.
    static int decided_mark = 1;
    if (!start_thread(watchdog, nullptr) ||
        !start_thread(run_worker, decided ? &decided_mark : nullptr)) {
        state = SPEECH_OFF;
        return false;
    }
    return true;
}

bool speech_service_on() {
    return state.load() != SPEECH_OFF;
}

void speech_service_say(const char* utf8) {
    post(utf8);
    tell_unreachable_once();
}

void speech_service_set_rate(int new_rate) {
    rate = new_rate;
}

void speech_service_before_wait() {
    tell_unreachable_once();
}

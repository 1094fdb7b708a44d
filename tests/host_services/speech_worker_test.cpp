// SPDX-License-Identifier: GPL-3.0-or-later
// The speech worker over backends of the test's own: whether speech is on, which backend
// speaks, a stale text dropped, a missing service told once. The worker starts once in a
// process, so each case runs in a child of its own and reports through its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/shared/screen_reader.h"
#include "host/shared/speech.h"
#include "host/shared/speech_worker.h"

namespace {

bool reader_running = false;
std::atomic<int> errors_told{0};

// What each backend was asked, by its index in the test.
struct Heard {
    std::mutex lock;
    std::vector<std::string> texts[2];
};
Heard* heard = new Heard;
std::atomic<int> connects[2];
std::atomic<bool> connect_works[2];
std::atomic<bool> hold_connect{false};  // the first backend's connection waits while set
std::atomic<bool> interrupted{false};
std::atomic<bool> hang_until_interrupted{false};

template <int I>
bool backend_connect() {
    ++connects[I];
    while (I == 0 && hold_connect.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    while (I == 0 && hang_until_interrupted.load() && !interrupted.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return connect_works[I].load() && !(I == 0 && interrupted.load());
}
template <int I>
bool backend_say(const char* utf8, int) {
    std::lock_guard<std::mutex> hold(heard->lock);
    heard->texts[I].push_back(utf8);
    return true;
}
bool loads() {
    return true;
}
void interrupt() {
    interrupted = true;
}
const SpeechBackend BACKENDS[2] = {
    {loads, backend_connect<0>, backend_say<0>, interrupt},
    {loads, backend_connect<1>, backend_say<1>, interrupt},
};

std::vector<std::string> texts_of(int i) {
    std::lock_guard<std::mutex> hold(heard->lock);
    return heard->texts[i];
}

// Waits up to two seconds for `done`.
bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Runs `child` in a child process: its result, or a failure when it crashed.
bool in_child(const std::function<bool()>& child) {
    pid_t pid = fork();
    if (pid == 0) _exit(child() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool screen_reader_running() {
    return reader_running;
}
void host_write_error(const char*) {
    ++errors_told;
}
void speech_sound_play(const int16_t*, size_t, int) {}

TEST(SpeechWorker, NoctilaVozSwitchesSpeechAndAnEmptyValueAsksTheDesktop) {
    struct Case {
        const char* value;  // nullptr: unset
        bool asked, reader, on;
    } cases[] = {
        {"0", false, true, false},    {"1", false, false, true},
        {"2", false, false, true},    {"si", false, false, true},
        {"", false, true, true},      {"", false, false, false},
        {nullptr, false, true, true}, {nullptr, false, false, false},
        {"0", true, false, true},  // asked on the command line
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(in_child([&] {
            if (c.value == nullptr) {
                unsetenv("NOCTILA_VOZ");
            } else {
                setenv("NOCTILA_VOZ", c.value, 1);
            }
            reader_running = c.reader;
            speech_add_backend(&BACKENDS[0], 1);
            connect_works[0] = true;
            speech_service_start(c.asked);
            // Asking the desktop takes a moment: the answer is waited for.
            eventually([&] { return speech_service_on() == c.on; });
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return speech_service_on() == c.on;
        })) << (c.value == nullptr ? "(unset)" : c.value)
            << " asked " << c.asked << " reader " << c.reader;
    }
}

TEST(SpeechWorker, TheBestRankedBackendSpeaksWhateverTheOrderTheyCameIn) {
    EXPECT_TRUE(in_child([] {
        connect_works[0] = connect_works[1] = true;
        speech_add_backend(&BACKENDS[0], 20);
        speech_add_backend(&BACKENDS[1], 10);
        if (!speech_service_start(true)) return false;
        speech_service_say("Hola");
        return eventually([] { return texts_of(1) == std::vector<std::string>{"Hola"}; }) &&
               texts_of(0).empty();
    }));
}

TEST(SpeechWorker, ATextOvertakenWhileTheServiceKeptTheWorkerWaitingIsNotSaid) {
    EXPECT_TRUE(in_child([] {
        connect_works[0] = true;
        hold_connect = true;
        speech_add_backend(&BACKENDS[0], 1);
        if (!speech_service_start(true)) return false;
        speech_service_say("Fuerza: 1 de 5.");
        if (!eventually([] { return connects[0].load() == 1; })) return false;
        speech_service_say("Fuerza: 2 de 5.");  // while the connection is being made
        hold_connect = false;
        bool newest = eventually([] { return !texts_of(0).empty(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return newest && texts_of(0) == std::vector<std::string>{"Fuerza: 2 de 5."};
    }));
}

TEST(SpeechWorker, AServiceThatCannotBeHadIsToldOnceAndNotAskedAgainAtOnce) {
    EXPECT_TRUE(in_child([] {
        connect_works[0] = false;
        speech_add_backend(&BACKENDS[0], 1);
        if (!speech_service_start(true)) return false;
        speech_service_say("Uno");
        if (!eventually([] { return connects[0].load() == 1; })) return false;
        eventually([] {
            speech_service_before_wait();
            return errors_told.load() > 0;
        });
        for (const char* text : {"Dos", "Tres", "Cuatro"}) {
            speech_service_say(text);
            speech_service_before_wait();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        speech_service_before_wait();
        // The pause before the next try: the texts within it ask nothing of the service.
        return errors_told.load() == 1 && connects[0].load() == 1;
    }));
}

TEST(SpeechWorker, AServiceThatHangsIsBrokenOffAndWaitedForNotPassedOver) {
    EXPECT_TRUE(in_child([] {
        connect_works[0] = connect_works[1] = true;
        hang_until_interrupted = true;
        speech_add_backend(&BACKENDS[0], 1);
        speech_add_backend(&BACKENDS[1], 2);
        if (!speech_service_start(true)) return false;
        speech_service_say("Hola");
        if (!eventually([] { return connects[0].load() == 1; })) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // past the break-off
        return interrupted.load() && connects[1].load() == 0 && texts_of(1).empty();
    }));
}

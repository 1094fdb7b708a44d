// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's speech service, speech-dispatcher, through libspeechd, loaded at run time (a
// machine without it falls back on the next backend, or runs silently). Called from the
// speech worker's thread alone (host/shared/speech_worker.h), but for the watchdog's
// interrupt, which shuts the connection's socket so that a call reading an endless answer
// returns.
#include <dlfcn.h>
#include <speech-dispatcher/libspeechd.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdlib>

#include "host/shared/speech_worker.h"
#include "texts/texts.h"

namespace {

// libspeechd, loaded by name.
struct Speechd {
    decltype(&spd_open2) open2 = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_set_language) set_language = nullptr;
    decltype(&spd_set_voice_rate) set_voice_rate = nullptr;
};

Speechd speechd;
SPDConnection* connection = nullptr;
int rate_set = 0;                    // the rate the connection has
std::atomic<int> connection_fd{-1};  // for the watchdog's interrupt

template <typename F>
bool load(void* library, const char* name, F* fn) {
    *fn = reinterpret_cast<F>(dlsym(library, name));
    return *fn != nullptr;
}

bool speechd_load() {
    void* lib = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    Speechd& s = speechd;
    return load(lib, "spd_open2", &s.open2) && load(lib, "spd_close", &s.close) &&
           load(lib, "spd_say", &s.say) && load(lib, "spd_cancel", &s.cancel) &&
           load(lib, "spd_set_language", &s.set_language) &&
           load(lib, "spd_set_voice_rate", &s.set_voice_rate);
}

void drop_connection() {
    connection_fd = -1;
    speechd.close(connection);
    connection = nullptr;
}

bool speechd_connect() {
    // Where the player names the service's address, that service is theirs to start; else
    // the library may start the desktop's own, as every client of it does.
    bool autospawn = std::getenv("SPEECHD_ADDRESS") == nullptr;
    char* error = nullptr;
    connection = speechd.open2("noctila", "main", nullptr, SPD_MODE_SINGLE, nullptr,
                               autospawn ? 1 : 0, &error);
    std::free(error);
    if (connection == nullptr) return false;
    connection_fd = connection->socket;
    rate_set = 0;
    if (speechd.set_language(connection, tr_utf8(TEXT_LANGUAGE_CODE)) != 0) {
        drop_connection();
        return false;
    }
    return true;
}

bool speechd_say(const char* utf8, int rate) {
    bool ok = speechd.cancel(connection) == 0;
    // A text that a newer one replaced while the service kept us waiting is not said.
    if (ok && utf8[0] != 0 && !speech_worker_superseded()) {
        if (rate != rate_set) {
            ok = speechd.set_voice_rate(connection, rate) == 0;
            rate_set = rate;
        }
        ok = ok && speechd.say(connection, SPD_TEXT, utf8) >= 0;
    }
    if (!ok) drop_connection();
    return ok;
}

void speechd_interrupt() {
    int fd = connection_fd.load();
    if (fd >= 0) shutdown(fd, SHUT_RDWR);
}

constexpr SpeechBackend SPEECHD{speechd_load, speechd_connect, speechd_say, speechd_interrupt};
[[maybe_unused]] const bool added = speech_add_backend(&SPEECHD, 0);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The speech backend: the desktop's speech service, speech-dispatcher, through libspeechd,
// loaded at run time (a machine without it runs, silently). Called from the speech worker's
// thread alone (host/shared/speech_worker.h).
#include <dlfcn.h>
#include <speech-dispatcher/libspeechd.h>

#include <cstdlib>

#include "common/cp437.h"
#include "host/shared/speech_worker.h"

namespace {

// libspeechd, loaded by name.
struct Speechd {
    decltype(&spd_open2) open2 = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_set_language) set_language = nullptr;
};

Speechd speechd;
SPDConnection* connection = nullptr;

template <typename F>
bool load(void* library, const char* name, F* fn) {
    *fn = reinterpret_cast<F>(dlsym(library, name));
    return *fn != nullptr;
}

}  // namespace

bool speech_backend_load() {
    void* lib = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    Speechd& s = speechd;
    return load(lib, "spd_open2", &s.open2) && load(lib, "spd_close", &s.close) &&
           load(lib, "spd_say", &s.say) && load(lib, "spd_cancel", &s.cancel) &&
           load(lib, "spd_set_language", &s.set_language);
}

bool speech_backend_connect() {
    // Where the player names the service's address, that service is theirs to start; else
    // the library may start the desktop's own, as every client of it does.
    bool autospawn = std::getenv("SPEECHD_ADDRESS") == nullptr;
    char* error = nullptr;
    connection = speechd.open2("noctila", "main", nullptr, SPD_MODE_SINGLE, nullptr,
                               autospawn ? 1 : 0, &error);
    std::free(error);
    if (connection != nullptr) speechd.set_language(connection, "es");
    return connection != nullptr;
}

bool speech_backend_say(const char* utf8) {
    speechd.cancel(connection);
    if (speechd.say(connection, SPD_TEXT, utf8) >= 0) return true;
    speechd.close(connection);
    connection = nullptr;
    return false;
}

const char* speech_backend_unreachable_text(bool library_missing) {
    return library_missing
               ? "noctila: no se puede hablar: falta la biblioteca libspeechd.so.2.\n"_cp437
               : "noctila: no se puede hablar: el servicio de voz (speech-dispatcher) no "
                 "responde.\n"_cp437;
}

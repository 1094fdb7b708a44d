// SPDX-License-Identifier: GPL-3.0-or-later
// Speech through the desktop's speech service. One worker thread alone talks to it; the
// program's thread only leaves the newest text in a one-item mailbox and goes on, so a
// missing, stuck, stopped or killed service costs it nothing. The service's library and the
// bus library are loaded at run time: a machine without them runs, silently.
#include <dbus/dbus.h>
#include <dlfcn.h>
#include <pthread.h>
#include <speech-dispatcher/libspeechd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "common/cp437.h"
#include "common/text_codec.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"

namespace {

// What speech is doing. ASKING: the desktop is being asked whether a screen reader runs.
enum SpeechState : int { SPEECH_OFF, SPEECH_ASKING, SPEECH_ON };

// The desktop's answer must come quickly; after that, speech stays off.
constexpr int A11Y_TIMEOUT_MS = 500;
// After the service failed, the next text tries again only after this long.
constexpr auto RECONNECT_PAUSE = std::chrono::seconds(2);
// A call to the service that has not returned after this long means a stuck service.
constexpr auto STUCK_AFTER = std::chrono::seconds(3);

constexpr const char* GREETING =
    "Voz activada. F2 repite lo último dicho; F3 lee la pantalla entera.";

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
std::string last_text;  // cp437
bool unreachable_told = false;
bool page_read_wanted = false;
HostPageReader page_reader;

// libspeechd, loaded by name.
struct Speechd {
    decltype(&spd_open2) open2 = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_set_language) set_language = nullptr;
};

template <typename F>
bool load(void* library, const char* name, F* fn) {
    *fn = reinterpret_cast<F>(dlsym(library, name));
    return *fn != nullptr;
}

bool load_speechd(Speechd* s) {
    void* lib = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    return load(lib, "spd_open2", &s->open2) && load(lib, "spd_close", &s->close) &&
           load(lib, "spd_say", &s->say) && load(lib, "spd_cancel", &s->cancel) &&
           load(lib, "spd_set_language", &s->set_language);
}

// The session bus: the one named, else the user's bus where systemd keeps it; "" for none
// (a bus is never started for this).
std::string session_bus_address() {
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (named != nullptr && named[0] != 0) return named;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return "";
    std::string socket = std::string(runtime) + "/bus";
    return access(socket.c_str(), F_OK) == 0 ? "unix:path=" + socket : "";
}

// The desktop's accessibility status: whether a screen reader runs. Read through libdbus,
// loaded at run time, on a private connection to the session bus, with a short timeout on
// the call.
bool screen_reader_running() {
    std::string address = session_bus_address();
    if (address.empty()) return false;
    void* lib = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return false;
    decltype(&dbus_error_init) error_init;
    decltype(&dbus_error_free) error_free;
    decltype(&dbus_connection_open_private) open_private;
    decltype(&dbus_bus_register) bus_register;
    decltype(&dbus_connection_close) connection_close;
    decltype(&dbus_connection_unref) connection_unref;
    decltype(&dbus_message_new_method_call) new_call;
    decltype(&dbus_message_append_args) append_args;
    decltype(&dbus_connection_send_with_reply_and_block) send_and_wait;
    decltype(&dbus_message_unref) message_unref;
    decltype(&dbus_message_iter_init) iter_init;
    decltype(&dbus_message_iter_get_arg_type) iter_type;
    decltype(&dbus_message_iter_recurse) iter_recurse;
    decltype(&dbus_message_iter_get_basic) iter_basic;
    if (!load(lib, "dbus_error_init", &error_init) || !load(lib, "dbus_error_free", &error_free) ||
        !load(lib, "dbus_connection_open_private", &open_private) ||
        !load(lib, "dbus_bus_register", &bus_register) ||
        !load(lib, "dbus_connection_close", &connection_close) ||
        !load(lib, "dbus_connection_unref", &connection_unref) ||
        !load(lib, "dbus_message_new_method_call", &new_call) ||
        !load(lib, "dbus_message_append_args", &append_args) ||
        !load(lib, "dbus_connection_send_with_reply_and_block", &send_and_wait) ||
        !load(lib, "dbus_message_unref", &message_unref) ||
        !load(lib, "dbus_message_iter_init", &iter_init) ||
        !load(lib, "dbus_message_iter_get_arg_type", &iter_type) ||
        !load(lib, "dbus_message_iter_recurse", &iter_recurse) ||
        !load(lib, "dbus_message_iter_get_basic", &iter_basic)) {
        return false;
    }
    DBusError error;
    error_init(&error);
    DBusConnection* bus = open_private(address.c_str(), &error);
    bool running = false;
    if (bus != nullptr && bus_register(bus, &error)) {
        DBusMessage* call =
            new_call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get");
        const char* interface = "org.a11y.Status";
        const char* property = "ScreenReaderEnabled";
        if (call != nullptr && append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                           &property, DBUS_TYPE_INVALID)) {
            DBusMessage* reply = send_and_wait(bus, call, A11Y_TIMEOUT_MS, &error);
            DBusMessageIter it, variant;
            if (reply != nullptr && iter_init(reply, &it) && iter_type(&it) == DBUS_TYPE_VARIANT) {
                iter_recurse(&it, &variant);
                dbus_bool_t on = FALSE;
                if (iter_type(&variant) == DBUS_TYPE_BOOLEAN) iter_basic(&variant, &on);
                running = on != FALSE;
            }
            if (reply != nullptr) message_unref(reply);
        }
        if (call != nullptr) message_unref(call);
    }
    if (bus != nullptr) {
        connection_close(bus);
        connection_unref(bus);
    }
    error_free(&error);
    return running;
}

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

SPDConnection* connect(const Speechd& s) {
    InCall marked;
    // Where the player names the service's address, that service is theirs to start; else
    // the library may start the desktop's own, as every client of it does.
    bool autospawn = std::getenv("SPEECHD_ADDRESS") == nullptr;
    char* error = nullptr;
    SPDConnection* c =
        s.open2("noctila", "main", nullptr, SPD_MODE_SINGLE, nullptr, autospawn ? 1 : 0, &error);
    std::free(error);
    if (c != nullptr) s.set_language(c, "es");
    return c;
}

void worker(bool decided) {
    if (!decided) {
        if (!screen_reader_running()) {
            state = SPEECH_OFF;
            return;
        }
        state = SPEECH_ON;
    }
    Speechd s;
    bool loaded = load_speechd(&s);
    SPDConnection* c = nullptr;
    auto next_try = std::chrono::steady_clock::now();
    for (;;) {
        std::string text = take_text();
        if (!loaded) {
            unreachable = NO_LIBRARY;
            continue;
        }
        if (c == nullptr) {
            if (std::chrono::steady_clock::now() < next_try) continue;
            c = connect(s);
            if (c == nullptr) {
                unreachable = NO_SERVICE;
                next_try = std::chrono::steady_clock::now() + RECONNECT_PAUSE;
                continue;
            }
        }
        InCall marked;
        s.cancel(c);
        if (s.say(c, SPD_TEXT, text.c_str()) < 0) {  // the service went away
            s.close(c);
            c = nullptr;
            unreachable = NO_SERVICE;
            next_try = std::chrono::steady_clock::now() + RECONNECT_PAUSE;
        }
    }
}

void* run_worker(void* decided) {
    worker(decided != nullptr);
    return nullptr;
}

void post(const std::string& utf8) {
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
    host_write_error(
        why == NO_LIBRARY
            ? "noctila: no se puede hablar: falta la biblioteca libspeechd.so.2.\n"_cp437
            : "noctila: no se puede hablar: el servicio de voz (speech-dispatcher) no "
              "responde.\n"_cp437);
}

bool switched(const char* value, bool* on) {
    if (value == nullptr || value[0] == 0) return false;
    *on = std::strcmp(value, "0") != 0;
    return true;
}

}  // namespace

void host_start_speech(int asked) {
    if (mailbox != nullptr) return;
    bool on = asked != 0;
    bool decided = on || switched(std::getenv("NOCTILA_VOZ"), &on);
    if (decided && !on) return;
    mailbox = new Mailbox;
    state = decided ? SPEECH_ON : SPEECH_ASKING;
    // The worker is never joined: it may be inside the service's library when the program
    // ends. Without a thread there is no speech, and nothing else changes.
    pthread_t thread;
    static int decided_mark = 1;
    if (pthread_create(&thread, nullptr, run_worker, decided ? &decided_mark : nullptr) != 0) {
        state = SPEECH_OFF;
        return;
    }
    pthread_detach(thread);
    host_speak(utf8_to_cp437(GREETING).c_str());
}

void host_speak(const char* cp437_text) {
    if (state.load() == SPEECH_OFF || cp437_text == nullptr) return;
    last_text = cp437_text;
    post(cp437_to_utf8(cp437_text));
    tell_unreachable_once();
}

HostPageReader host_set_page_reader(HostPageReader reader) {
    HostPageReader before = page_reader;
    page_reader = reader;
    return before;
}

int sdl_speech_key(int which, bool repeat) {
    if (state.load() == SPEECH_OFF) return 0;
    if (repeat) return 1;
    if (which == SPEECH_KEY_REPEAT) {
        std::string again = last_text;
        host_speak(again.c_str());
    } else {
        page_read_wanted = true;
    }
    return 1;
}

void sdl_speech_before_wait() {
    tell_unreachable_once();
    if (!page_read_wanted) return;
    page_read_wanted = false;
    if (page_reader.read != nullptr) page_reader.read(page_reader.context);
}

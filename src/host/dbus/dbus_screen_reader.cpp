// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-reader flag through the desktop's bus: whether a screen reader runs, asked on a
// private connection to the session bus through libdbus, loaded at run time (a machine
// without it answers no), with a short timeout on the call. libdbus rather than a command:
// in the process, with a timeout, no command that may be missing from the path and no child
// to reap.
#include <dbus/dbus.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/shared/screen_reader.h"

namespace {

// The desktop's answer must come quickly; after that, speech stays off.
constexpr int A11Y_TIMEOUT_MS = 500;

template <typename F>
bool load(void* library, const char* name, F* fn) {
    *fn = reinterpret_cast<F>(dlsym(library, name));
    return *fn != nullptr;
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
}  // namespace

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

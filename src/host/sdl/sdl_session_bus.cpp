// SPDX-License-Identifier: GPL-3.0-or-later
// SDL uses the session bus itself as its video starts (input methods, the screen saver), and
// waits on it as long as libdbus does: a bus that is there but stopped would hold the window
// back for half a minute. So before SDL starts, the bus is asked to begin a connection, with
// a short limit; one that does not answer in time is kept from SDL (and from the rest of the
// program) for this run.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/sdl/sdl_host_internal.h"

namespace {

// A bus that answers at all answers within a few milliseconds.
constexpr int BUS_ANSWER_MS = 300;

// The value of `key` in a D-Bus address's "key=value,key=value" part, unescaped ("" if none).
std::string address_value(const std::string& part, const char* key) {
    std::string wanted = std::string(key) + "=";
    size_t start = 0;
    while (start <= part.size()) {
        size_t end = part.find(',', start);
        if (end == std::string::npos) end = part.size();
        if (part.compare(start, wanted.size(), wanted) == 0) {
            std::string value;
            for (size_t i = start + wanted.size(); i < end; ++i) {
                if (part[i] == '%' && i + 2 < end) {
                    value +=
                        static_cast<char>(std::strtol(part.substr(i + 1, 2).c_str(), nullptr, 16));
                    i += 2;
                } else {
                    value += part[i];
                }
            }
            return value;
        }
        start = end + 1;
    }
    return "";
}

// Whether the bus behind a unix socket answers the first words of a connection in time:
// false only when it is there and silent (one that is not there at all fails at once, in
// SDL too).
bool socket_answers(const std::string& path, bool abstract) {
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof where.sun_path) return true;
    std::memcpy(where.sun_path + offset, path.data(), path.size());
    socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                            (abstract ? 0 : 1));
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return true;
    bool answered = true;
    if (connect(fd, reinterpret_cast<sockaddr*>(&where), size) == 0 || errno == EINPROGRESS) {
        // The authentication every client begins with; a bus that runs answers it at once.
        std::string hello = std::string(1, '\0') + "AUTH\r\n";
        pollfd p{fd, POLLOUT, 0};
        answered = false;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(BUS_ANSWER_MS);
        bool sent = false;
        for (;;) {
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            end - std::chrono::steady_clock::now())
                                            .count());
            if (left <= 0) break;
            p.events = sent ? POLLIN : POLLOUT;
            if (poll(&p, 1, left) <= 0) continue;
            if ((p.revents & (POLLERR | POLLHUP)) != 0 && (p.revents & POLLIN) == 0) {
                answered = true;  // gone: SDL's own attempt fails at once too
                break;
            }
            if (!sent) {
                sent = send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) ==
                       static_cast<ssize_t>(hello.size());
                if (!sent) {
                    answered = true;
                    break;
                }
            } else {
                answered = true;  // its reply, or its refusal: it runs
                break;
            }
        }
    }
    close(fd);
    return answered;
}

}  // namespace

void sdl_keep_off_silent_bus() {
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string address;
    if (named != nullptr && named[0] != 0) {
        address = named;
    } else {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || runtime[0] != '/') return;
        address = std::string("unix:path=") + runtime + "/bus";
    }
    // The first unix address is the one libdbus tries first; others (tcp, launchd) are left be.
    std::string first = address.substr(0, address.find(';'));
    if (first.compare(0, 5, "unix:") != 0) return;
    std::string part = first.substr(5);
    std::string path = address_value(part, "path");
    bool abstract = path.empty();
    if (abstract) path = address_value(part, "abstract");
    if (path.empty() || socket_answers(path, abstract)) return;
    host_debug_note("the session bus does not answer: not used in this run");
    // An address of no known kind: libdbus refuses it at once, for SDL and for the screen
    // reader's question alike.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

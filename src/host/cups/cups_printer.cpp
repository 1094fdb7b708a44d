// SPDX-License-Identifier: GPL-3.0-or-later
// The print service: the default CUPS destination. Each page (host/shared/printer_page.h)
// is sent as one text job.
//
// libcups is loaded at the first print, not at the start: it brings a TLS library, Kerberos
// and more, megabytes a session that never prints would carry. Without it there is no
// printer.
//
// Every exchange goes over a connection of our own with a deadline on its whole duration: a
// server that hangs, or that answers one header line at a time for ever, must give "Error de
// impresora.", not a window that cannot even be closed. At the deadline a watchdog shuts the
// connection's socket, so whatever call is waiting returns with an error. Nothing here uses
// the library's implicit default connection, which waits as long as the server does.
//
// A server that stops answering may still have the page and print it once it goes on, after
// the player has been told it failed. So a job is created held, and released only once the
// server has said it took the whole page; a job that failed is cancelled over a connection of
// its own, and one that could not be cancelled is cancelled at the next print, before that
// print's job, unless it has begun printing by then.
#include "host/cups/cups_printer.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/shared/debug_notes.h"
#include "host/shared/printer_page.h"
#include "texts/texts.h"

void (*cups_printer_before_finish)() = nullptr;
void (*cups_printer_before_release)() = nullptr;
const char* cups_printer_library = "libcups.so.2";
void* (*cups_printer_look_up)(void* library, const char* name) = dlsym;

namespace {

using Clock = std::chrono::steady_clock;

// How often a silent connection asks whether to go on waiting.
constexpr double WAIT_SLICE_SECONDS = 0.1;
// How often a watchdog past its deadline shuts the connection again: the library reconnects
// by itself after some errors, and the new socket must not outlive the deadline either.
constexpr auto SHUT_AGAIN_EVERY = std::chrono::milliseconds(20);

// The functions of libcups the service calls, looked up in the library at the first print.
struct Cups {
    decltype(&cupsSetPasswordCB2) set_password_cb2 = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&cupsUser) user = nullptr;
    decltype(&cupsLastErrorString) last_error_string = nullptr;
    decltype(&cupsGetNamedDest) get_named_dest = nullptr;
    decltype(&cupsFreeDests) free_dests = nullptr;
    decltype(&cupsDoRequest) do_request = nullptr;
    decltype(&cupsStartDocument) start_document = nullptr;
    decltype(&cupsWriteRequestData) write_request_data = nullptr;
    decltype(&cupsGetResponse) get_response = nullptr;
    decltype(&httpConnect2) connect2 = nullptr;
    decltype(&httpSetTimeout) set_timeout = nullptr;
    decltype(&httpGetFd) get_fd = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&ippNewRequest) new_request = nullptr;
    decltype(&ippAddString) add_string = nullptr;
    decltype(&ippAddStrings) add_strings = nullptr;
    decltype(&ippAddInteger) add_integer = nullptr;
    decltype(&ippDelete) free = nullptr;
    decltype(&ippGetStatusCode) status_code = nullptr;
    decltype(&ippFindAttribute) find_attribute = nullptr;
    decltype(&ippGetInteger) get_integer = nullptr;
    decltype(&ippGetBoolean) get_boolean = nullptr;
    decltype(&ippFirstAttribute) first_attribute = nullptr;
    decltype(&ippNextAttribute) next_attribute = nullptr;
    decltype(&ippGetGroupTag) group_tag = nullptr;
    decltype(&ippGetName) get_name = nullptr;
};

Cups cups;
// The library name `cups` was loaded from; null until it has been.
const char* loaded_from = nullptr;

template <typename F>
bool load(void* library, const char* name, F* fn) {
    *fn = reinterpret_cast<F>(cups_printer_look_up(library, name));
    return *fn != nullptr;
}

bool load_all(void* lib) {
    Cups& c = cups;
    return load(lib, "cupsSetPasswordCB2", &c.set_password_cb2) &&
           load(lib, "cupsServer", &c.server) && load(lib, "cupsEncryption", &c.encryption) &&
           load(lib, "cupsUser", &c.user) &&
           load(lib, "cupsLastErrorString", &c.last_error_string) &&
           load(lib, "cupsGetNamedDest", &c.get_named_dest) &&
           load(lib, "cupsFreeDests", &c.free_dests) && load(lib, "cupsDoRequest", &c.do_request) &&
           load(lib, "cupsStartDocument", &c.start_document) &&
           load(lib, "cupsWriteRequestData", &c.write_request_data) &&
           load(lib, "cupsGetResponse", &c.get_response) &&
           load(lib, "httpConnect2", &c.connect2) && load(lib, "httpSetTimeout", &c.set_timeout) &&
           load(lib, "httpGetFd", &c.get_fd) && load(lib, "httpClose", &c.close) &&
           load(lib, "ippPort", &c.port) && load(lib, "ippNewRequest", &c.new_request) &&
           load(lib, "ippAddString", &c.add_string) && load(lib, "ippAddStrings", &c.add_strings) &&
           load(lib, "ippAddInteger", &c.add_integer) && load(lib, "ippDelete", &c.free) &&
           load(lib, "ippGetStatusCode", &c.status_code) &&
           load(lib, "ippFindAttribute", &c.find_attribute) &&
           load(lib, "ippGetInteger", &c.get_integer) &&
           load(lib, "ippGetBoolean", &c.get_boolean) &&
           load(lib, "ippFirstAttribute", &c.first_attribute) &&
           load(lib, "ippNextAttribute", &c.next_attribute) &&
           load(lib, "ippGetGroupTag", &c.group_tag) && load(lib, "ippGetName", &c.get_name);
}

// Loads libcups, once: false (and a note) when it cannot be had. The library stays loaded
// for the rest of the run.
bool cups_loaded() {
    if (loaded_from != nullptr && std::strcmp(loaded_from, cups_printer_library) == 0) {
        return true;
    }
    loaded_from = nullptr;
    void* lib = dlopen(cups_printer_library, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr || !load_all(lib)) {
        std::string note =
            std::string(tr_utf8(TEXT_PRINTER_NOTE_NO_LIBRARY)) + cups_printer_library;
        host_debug_note(note.c_str());
        if (lib != nullptr) dlclose(lib);
        return false;
    }
    loaded_from = cups_printer_library;
    return true;
}

std::string destination;

// Jobs that failed and could not be cancelled then: to be cancelled at the next print.
struct UnsettledJob {
    std::string destination;
    int id;
};
std::vector<UnsettledJob> unsettled;

// The deadline of the printer call under way.
Clock::time_point deadline;

// The watchdog of the connection open now (there is never more than one). From its deadline
// on, it shuts the connection's socket, and each new one the library opens to the same
// server, until the connection is closed.
struct Watchdog {
    std::mutex mutex;
    std::condition_variable closed_signal;
    http_t* http = nullptr;  // the connection watched; null once it is closed
    sockaddr_storage server = {};
    socklen_t server_size = 0;
    std::atomic<bool> fired{false};
    std::thread thread;
};
Watchdog watchdog;

// Whether the socket `fd` leads to the server the watched connection was made to: only such
// a socket is shut (the number may have been closed and given to another file meanwhile).
bool leads_to_server(int fd) {
    sockaddr_storage peer = {};
    socklen_t size = sizeof(peer);
    return fd >= 0 && getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
           size == watchdog.server_size && std::memcmp(&peer, &watchdog.server, size) == 0;
}

void watch_until_closed(Clock::time_point at) {
    std::unique_lock<std::mutex> lock(watchdog.mutex);
    auto closed = [] { return watchdog.http == nullptr; };
    if (watchdog.closed_signal.wait_until(lock, at, closed)) return;
    watchdog.fired = true;
    do {
        // Only the connection's socket number is read here, while the program's thread may be
        // inside the library with it: the number is checked before anything is done to it.
        int fd = cups.get_fd(watchdog.http);
        if (leads_to_server(fd)) shutdown(fd, SHUT_RDWR);
    } while (!watchdog.closed_signal.wait_for(lock, SHUT_AGAIN_EVERY, closed));
}

void start_watchdog(http_t* http) {
    watchdog.server_size = sizeof(watchdog.server);
    if (getpeername(cups.get_fd(http), reinterpret_cast<sockaddr*>(&watchdog.server),
                    &watchdog.server_size) != 0) {
        watchdog.server_size = 0;
    }
    watchdog.fired = false;
    watchdog.http = http;
    watchdog.thread = std::thread(watch_until_closed, deadline);
}

void close_connection(http_t* http) {
    {
        std::lock_guard<std::mutex> lock(watchdog.mutex);
        watchdog.http = nullptr;
    }
    watchdog.closed_signal.notify_one();
    watchdog.thread.join();
    cups.close(http);
}

// Whether the call under way ran into its deadline.
bool deadline_passed() {
    return watchdog.fired || Clock::now() >= deadline;
}

int keep_waiting(http_t*, void*) {
    return Clock::now() < deadline ? 1 : 0;
}

// A graphics program has no terminal to ask for a password on: a server that wants one
// refuses the job instead.
const char* no_password(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

// A connection to the CUPS server that is cut `printer_timeout_ms()` from now, or nullptr
// when none can be had in that time. Closed with close_connection.
http_t* connect_to_server() {
    // A server that goes away while we write to it must give an error, not end the program.
    // main() has ignored the signal already (system_set_up_process); the printer makes sure
    // of it itself, as it is also used without that start (its tests).
    std::signal(SIGPIPE, SIG_IGN);
    int ms = printer_timeout_ms();
    deadline = Clock::now() + std::chrono::milliseconds(ms);
    watchdog.fired = false;
    if (!cups_loaded()) return nullptr;
    cups.set_password_cb2(no_password, nullptr);
    http_t* http = cups.connect2(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(),
                                 1, ms, nullptr);
    if (http == nullptr) return nullptr;
    cups.set_timeout(http, WAIT_SLICE_SECONDS, keep_waiting, nullptr);
    start_watchdog(http);
    return http;
}

// `text` with every byte outside a URI's unreserved characters written %XX.
std::string uri_escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            (c != 0 && std::strchr("-._~", c) != nullptr)) {
            out += ch;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof(hex), "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string printer_uri(const std::string& name) {
    return "ipp://localhost:" + std::to_string(cups.port()) + "/printers/" + uri_escaped(name);
}

// A request about the destination `name` (the current one unless given), from this user.
ipp_t* new_request(ipp_op_t op, const std::string& name = destination) {
    ipp_t* request = cups.new_request(op);
    cups.add_string(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                    printer_uri(name).c_str());
    cups.add_string(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.user());
    return request;
}

bool answered_ok(ipp_t* response) {
    return response != nullptr && cups.status_code(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// With NOCTILA_DEBUG set, CUPS's own word on what failed, after the program's message.
void note_failure(TextId what) {
    if (loaded_from == nullptr) return;  // the missing library has been noted
    std::string note = std::string("CUPS: ") + tr_utf8(what) + ": " + cups.last_error_string();
    if (deadline_passed()) note += tr_utf8(TEXT_PRINTER_NOTE_LATE);
    host_debug_note(note.c_str());
}

// What a server that could not be asked means: no printer, or no answer in time.
PrinterAnswer unreachable(TextId what) {
    note_failure(what);
    return deadline_passed() ? PRINTER_ANSWER_NO_RESPONSE : PRINTER_ANSWER_NONE;
}

// The job-state an answer gives, or `otherwise` when it gives none.
int job_state_in(ipp_t* response, int otherwise) {
    ipp_attribute_t* state = cups.find_attribute(response, "job-state", IPP_TAG_ENUM);
    return state != nullptr ? cups.get_integer(state, 0) : otherwise;
}

// A request about job `id` of destination `name`.
ipp_t* job_request(ipp_op_t op, const std::string& name, int id) {
    ipp_t* request = new_request(op, name);
    cups.add_integer(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    return request;
}

// Whether the server named `name` among the attributes it ignored.
bool ignored(ipp_t* response, const char* name) {
    if (cups.status_code(response) != IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED) return false;
    for (ipp_attribute_t* a = cups.first_attribute(response); a != nullptr;
         a = cups.next_attribute(response)) {
        if (cups.group_tag(a) == IPP_TAG_UNSUPPORTED_GROUP && cups.get_name(a) != nullptr &&
            std::strcmp(cups.get_name(a), name) == 0) {
            return true;
        }
    }
    return false;
}

// Creates a held job on the destination: its id, or 0. `*held` says whether the server took
// the hold (one that ignores it prints the job as soon as it has the page).
int create_job(http_t* http, const std::string& resource, bool* held) {
    ipp_t* request = new_request(IPP_OP_CREATE_JOB);
    cups.add_string(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Noctila");
    cups.add_string(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    ipp_t* response = cups.do_request(http, request, resource.c_str());
    int job = 0;
    if (answered_ok(response)) {
        ipp_attribute_t* id = cups.find_attribute(response, "job-id", IPP_TAG_INTEGER);
        if (id != nullptr) job = cups.get_integer(id, 0);
        *held = !ignored(response, "job-hold-until");
    }
    cups.free(response);
    return job > 0 ? job : 0;
}

// Sends `text` as the job's only document. True only when the server has answered that it
// took the whole document and the job is still alive; `*state` is then the job's state.
bool send_document(http_t* http, const std::string& resource, int job, const std::string& text,
                   int* state) {
    if (cups.start_document(http, destination.c_str(), job, "hoja", CUPS_FORMAT_TEXT, 1) !=
        HTTP_STATUS_CONTINUE) {
        return false;
    }
    if (!text.empty() &&
        cups.write_request_data(http, text.data(), text.size()) != HTTP_STATUS_CONTINUE) {
        return false;
    }
    if (cups_printer_before_finish != nullptr) cups_printer_before_finish();
    // The answer itself, not cupsLastError(): when the document's end cannot be written the
    // library returns no answer and leaves the last error as the job's creation set it.
    ipp_t* response = cups.get_response(http, resource.c_str());
    bool ok = answered_ok(response);
    if (ok) {
        *state = job_state_in(response, IPP_JSTATE_PENDING);
        ok = *state != IPP_JSTATE_CANCELED && *state != IPP_JSTATE_ABORTED;
    }
    cups.free(response);
    return ok;
}

// Lets the held job print. True once the server has said so.
bool release_job(http_t* http, const std::string& resource, int job) {
    if (cups_printer_before_release != nullptr) cups_printer_before_release();
    ipp_t* response =
        cups.do_request(http, job_request(IPP_OP_RELEASE_JOB, destination, job), resource.c_str());
    bool ok = answered_ok(response);
    cups.free(response);
    return ok;
}

// What became of a job that failed, once we have tried to cancel it.
enum class Fate {
    ENDED,       // cancelled, or ended without printing
    PRINTED,     // it had printed after all
    STILL_HELD,  // no answer, but held: it cannot print until it is cancelled
    MAY_PRINT,   // no answer, and it may have been let go
};

// Cancels a job that failed, over a connection of its own with its own time limit. A server
// that does not answer leaves a held job held: it cannot print, and is cancelled at the next
// print. `held` is false where the job may have been let go (the server ignored the hold, or a
// release went out unanswered).
Fate cancel_failed_job(int job, bool held) {
    http_t* http = connect_to_server();
    Fate unanswered = held ? Fate::STILL_HELD : Fate::MAY_PRINT;
    if (http == nullptr) {
        note_failure(TEXT_PRINTER_NOTE_CANCEL);
        return unanswered;
    }
    ipp_t* response =
        cups.do_request(http, job_request(IPP_OP_CANCEL_JOB, destination, job), "/jobs/");
    Fate fate = unanswered;
    if (answered_ok(response)) {
        fate = Fate::ENDED;
    } else if (response != nullptr) {
        // Refused: the job has already ended, perhaps by printing.
        cups.free(response);
        response = cups.do_request(http, job_request(IPP_OP_GET_JOB_ATTRIBUTES, destination, job),
                                   "/jobs/");
        if (answered_ok(response)) {
            fate = job_state_in(response, 0) == IPP_JSTATE_COMPLETED ? Fate::PRINTED : Fate::ENDED;
        }
    } else {
        note_failure(TEXT_PRINTER_NOTE_CANCEL);
    }
    cups.free(response);
    close_connection(http);
    return fate;
}

// Cancels the jobs left over from failed prints that have not begun printing (held, or
// waiting their turn); forgets the others. Those the server does not answer about stay.
void settle_unsettled(http_t* http) {
    std::vector<UnsettledJob> left;
    for (const UnsettledJob& j : unsettled) {
        ipp_t* response = cups.do_request(
            http, job_request(IPP_OP_GET_JOB_ATTRIBUTES, j.destination, j.id), "/jobs/");
        bool answered = response != nullptr;
        int state = answered_ok(response) ? job_state_in(response, 0) : 0;
        cups.free(response);
        if (state == IPP_JSTATE_PENDING || state == IPP_JSTATE_HELD) {
            response = cups.do_request(http, job_request(IPP_OP_CANCEL_JOB, j.destination, j.id),
                                       "/jobs/");
            answered = response != nullptr;
            cups.free(response);
        }
        if (!answered) left.push_back(j);
    }
    unsettled.swap(left);
}

}  // namespace

int printer_timeout_ms() {
    const char* text = std::getenv("NOCTILA_PRINTER_TIMEOUT_MS");
    if (text == nullptr || text[0] == 0) return PRINTER_TIMEOUT_MS;
    char* end = nullptr;
    long ms = std::strtol(text, &end, 10);
    if (*end != 0 || ms < 1 || ms > 600000) return PRINTER_TIMEOUT_MS;
    return static_cast<int>(ms);
}

PrinterAnswer print_service_start() {
    destination.clear();
    http_t* http = connect_to_server();
    if (http == nullptr) return unreachable(TEXT_PRINTER_NOTE_CONNECTION);
    // Only this connection is used: the user's default (LPDEST, PRINTER, lpoptions) or else
    // the server's.
    cups_dest_t* dest = cups.get_named_dest(http, nullptr, nullptr);
    if (dest == nullptr) {
        close_connection(http);
        return unreachable(TEXT_PRINTER_NOTE_DEFAULT);
    }
    destination = dest->name;
    cups.free_dests(1, dest);
    // An earlier page that failed must not print beside this one.
    settle_unsettled(http);
    close_connection(http);
    if (deadline_passed()) {
        destination.clear();
        return unreachable(TEXT_PRINTER_NOTE_EARLIER_JOB);
    }
    return PRINTER_ANSWER_READY;
}

PrinterAnswer print_service_status() {
    if (destination.empty()) return PRINTER_ANSWER_NONE;
    http_t* http = connect_to_server();
    if (http == nullptr) return unreachable(TEXT_PRINTER_NOTE_CONNECTION);
    ipp_t* request = new_request(IPP_OP_GET_PRINTER_ATTRIBUTES);
    static const char* const WANTED[] = {"printer-state", "printer-is-accepting-jobs"};
    cups.add_strings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                     nullptr, WANTED);
    ipp_t* response = cups.do_request(http, request, "/");
    close_connection(http);
    if (!answered_ok(response)) {
        cups.free(response);
        return unreachable(TEXT_PRINTER_NOTE_STATUS);
    }
    ipp_attribute_t* state = cups.find_attribute(response, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting =
        cups.find_attribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    int value = state != nullptr ? cups.get_integer(state, 0) : IPP_PSTATE_STOPPED;
    bool ready = (value == IPP_PSTATE_IDLE || value == IPP_PSTATE_PROCESSING) &&
                 (accepting == nullptr || cups.get_boolean(accepting, 0));
    cups.free(response);
    return ready ? PRINTER_ANSWER_READY : PRINTER_ANSWER_NOT_READY;
}

int print_service_send(const std::string& text) {
    if (destination.empty()) return PRINTER_JOB_FAILED;
    http_t* http = connect_to_server();
    if (http == nullptr) {
        note_failure(TEXT_PRINTER_NOTE_CONNECTION);
        return PRINTER_JOB_FAILED;
    }
    std::string resource = "/printers/" + destination;
    bool held = false;
    int job = create_job(http, resource, &held);
    int state = 0;
    bool sent = job != 0 && send_document(http, resource, job, text, &state);
    // A server that let the job go by itself has it printing already.
    bool released = sent && (state != IPP_JSTATE_HELD || release_job(http, resource, job));
    close_connection(http);
    if (released) return PRINTER_JOB_SENT;
    note_failure(job == 0 ? TEXT_PRINTER_NOTE_CREATE
                 : !sent  ? TEXT_PRINTER_NOTE_SEND
                          : TEXT_PRINTER_NOTE_RELEASE);
    if (job == 0) return PRINTER_JOB_FAILED;
    // A release that went out unanswered may have let the job go.
    bool still_held = held && !(sent && deadline_passed());
    switch (cancel_failed_job(job, still_held)) {
        case Fate::PRINTED:
            return PRINTER_JOB_SENT;
        case Fate::ENDED:
            return PRINTER_JOB_FAILED;
        case Fate::STILL_HELD:
            unsettled.push_back({destination, job});
            return PRINTER_JOB_FAILED;
        case Fate::MAY_PRINT:
            unsettled.push_back({destination, job});
            return PRINTER_JOB_UNCONFIRMED;
    }
    return PRINTER_JOB_FAILED;
}

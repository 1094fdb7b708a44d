// SPDX-License-Identifier: GPL-3.0-or-later
// The print service: the default CUPS destination. Each page (host/shared/printer_page.h)
// is sent as one text job.
//
// Every exchange goes over a connection of our own that gives up at a deadline: a server that
// hangs must give "Error de impresora.", not a window that cannot even be closed. Nothing here
// uses the library's implicit default connection, which waits as long as the server sleeps.
//
// A server that stops answering may still have the page and print it once it goes on, after
// the player has been told it failed. So a job is created held, and released only once the
// server has said it took the whole page; a job that failed is cancelled over a connection of
// its own, and one that could not be cancelled is cancelled at the next print, before that
// print's job, unless it has begun printing by then.
#include "host/cups/cups_printer.h"

#include <cups/cups.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/shared/debug_notes.h"
#include "host/shared/printer_page.h"

void (*cups_printer_before_finish)() = nullptr;
void (*cups_printer_before_release)() = nullptr;

namespace {

using Clock = std::chrono::steady_clock;

// How often a silent connection asks whether to go on waiting.
constexpr double WAIT_SLICE_SECONDS = 0.1;

std::string destination;

// Jobs that failed and could not be cancelled then: to be cancelled at the next print.
struct UnsettledJob {
    std::string destination;
    int id;
};
std::vector<UnsettledJob> unsettled;

// The deadline of the printer call under way, and whether a wait reached it.
Clock::time_point deadline;
bool deadline_passed = false;

int keep_waiting(http_t*, void*) {
    if (Clock::now() < deadline) return 1;
    deadline_passed = true;
    return 0;
}

// A graphics program has no terminal to ask for a password on: a server that wants one
// refuses the job instead.
const char* no_password(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

// A connection to the CUPS server whose every wait ends at a deadline `printer_timeout_ms()`
// from now, or nullptr when none can be had in that time.
http_t* connect_to_server() {
    // A server that goes away while we write to it must give an error, not end the program.
    // main() has ignored the signal already (system_set_up_process); the printer makes sure
    // of it itself, as it is also used without that start (its tests).
    std::signal(SIGPIPE, SIG_IGN);
    cupsSetPasswordCB2(no_password, nullptr);
    int ms = printer_timeout_ms();
    deadline = Clock::now() + std::chrono::milliseconds(ms);
    deadline_passed = false;
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ms, nullptr);
    if (http == nullptr) {
        deadline_passed = Clock::now() >= deadline;
        return nullptr;
    }
    httpSetTimeout(http, WAIT_SLICE_SECONDS, keep_waiting, nullptr);
    return http;
}

std::string printer_uri(const std::string& name) {
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    return uri;
}

// A request about the destination `name` (the current one unless given), from this user.
ipp_t* new_request(ipp_op_t op, const std::string& name = destination) {
    ipp_t* request = ippNewRequest(op);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printer_uri(name).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

bool answered_ok(ipp_t* response) {
    return response != nullptr && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// With NOCTILA_DEBUG set, CUPS's own word on what failed, after the program's message.
void note_failure(const char* what) {
    std::string note = std::string("CUPS: ") + what + ": " + cupsLastErrorString();
    if (deadline_passed) note += " (sin respuesta a tiempo)";
    host_debug_note(note.c_str());
}

// What a server that could not be asked means: no printer, or no answer in time.
PrinterAnswer unreachable(const char* what) {
    note_failure(what);
    return deadline_passed ? PRINTER_ANSWER_NO_RESPONSE : PRINTER_ANSWER_NONE;
}

// The job-state an answer gives, or `otherwise` when it gives none.
int job_state_in(ipp_t* response, int otherwise) {
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    return state != nullptr ? ippGetInteger(state, 0) : otherwise;
}

// A request about job `id` of destination `name`.
ipp_t* job_request(ipp_op_t op, const std::string& name, int id) {
    ipp_t* request = new_request(op, name);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    return request;
}

// Whether the server named `name` among the attributes it ignored.
bool ignored(ipp_t* response, const char* name) {
    if (ippGetStatusCode(response) != IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED) return false;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr;
         a = ippNextAttribute(response)) {
        if (ippGetGroupTag(a) == IPP_TAG_UNSUPPORTED_GROUP && ippGetName(a) != nullptr &&
            std::strcmp(ippGetName(a), name) == 0) {
            return true;
        }
    }
    return false;
}

// Creates a held job on the destination: its id, or 0. `*held` says whether the server took
// the hold (one that ignores it prints the job as soon as it has the page).
int create_job(http_t* http, const std::string& resource, bool* held) {
    ipp_t* request = new_request(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Noctila");
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    ipp_t* response = cupsDoRequest(http, request, resource.c_str());
    int job = 0;
    if (answered_ok(response)) {
        ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
        if (id != nullptr) job = ippGetInteger(id, 0);
        *held = !ignored(response, "job-hold-until");
    }
    ippDelete(response);
    return job > 0 ? job : 0;
}

// Sends `text` as the job's only document. True only when the server has answered that it
// took the whole document and the job is still alive; `*state` is then the job's state.
bool send_document(http_t* http, const std::string& resource, int job, const std::string& text,
                   int* state) {
    if (cupsStartDocument(http, destination.c_str(), job, "hoja", CUPS_FORMAT_TEXT, 1) !=
        HTTP_STATUS_CONTINUE) {
        return false;
    }
    if (!text.empty() &&
        cupsWriteRequestData(http, text.data(), text.size()) != HTTP_STATUS_CONTINUE) {
        return false;
    }
    if (cups_printer_before_finish != nullptr) cups_printer_before_finish();
    // The answer itself, not cupsLastError(): when the document's end cannot be written the
    // library returns no answer and leaves the last error as the job's creation set it.
    ipp_t* response = cupsGetResponse(http, resource.c_str());
    bool ok = answered_ok(response);
    if (ok) {
        *state = job_state_in(response, IPP_JSTATE_PENDING);
        ok = *state != IPP_JSTATE_CANCELED && *state != IPP_JSTATE_ABORTED;
    }
    ippDelete(response);
    return ok;
}

// Lets the held job print. True once the server has said so.
bool release_job(http_t* http, const std::string& resource, int job) {
    if (cups_printer_before_release != nullptr) cups_printer_before_release();
    ipp_t* response =
        cupsDoRequest(http, job_request(IPP_OP_RELEASE_JOB, destination, job), resource.c_str());
    bool ok = answered_ok(response);
    ippDelete(response);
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
        note_failure("cancelación del trabajo");
        return unanswered;
    }
    ipp_t* response =
        cupsDoRequest(http, job_request(IPP_OP_CANCEL_JOB, destination, job), "/jobs/");
    Fate fate = unanswered;
    if (answered_ok(response)) {
        fate = Fate::ENDED;
    } else if (response != nullptr) {
        // Refused: the job has already ended, perhaps by printing.
        ippDelete(response);
        response =
            cupsDoRequest(http, job_request(IPP_OP_GET_JOB_ATTRIBUTES, destination, job), "/jobs/");
        if (answered_ok(response)) {
            fate = job_state_in(response, 0) == IPP_JSTATE_COMPLETED ? Fate::PRINTED : Fate::ENDED;
        }
    } else {
        note_failure("cancelación del trabajo");
    }
    ippDelete(response);
    httpClose(http);
    return fate;
}

// Cancels the jobs left over from failed prints that have not begun printing (held, or
// waiting their turn); forgets the others. Those the server does not answer about stay.
void settle_unsettled(http_t* http) {
    std::vector<UnsettledJob> left;
    for (const UnsettledJob& j : unsettled) {
        ipp_t* response = cupsDoRequest(
            http, job_request(IPP_OP_GET_JOB_ATTRIBUTES, j.destination, j.id), "/jobs/");
        bool answered = response != nullptr;
        int state = answered_ok(response) ? job_state_in(response, 0) : 0;
        ippDelete(response);
        if (state == IPP_JSTATE_PENDING || state == IPP_JSTATE_HELD) {
            response =
                cupsDoRequest(http, job_request(IPP_OP_CANCEL_JOB, j.destination, j.id), "/jobs/");
            answered = response != nullptr;
            ippDelete(response);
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
    if (http == nullptr) return unreachable("conexión con el servidor");
    // Only this connection is used: the user's default (LPDEST, PRINTER, lpoptions) or else
    // the server's.
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (dest == nullptr) {
        httpClose(http);
        return unreachable("impresora por omisión");
    }
    destination = dest->name;
    cupsFreeDests(1, dest);
    // An earlier page that failed must not print beside this one.
    settle_unsettled(http);
    httpClose(http);
    if (deadline_passed) {
        destination.clear();
        return unreachable("cancelación de un trabajo anterior");
    }
    return PRINTER_ANSWER_READY;
}

PrinterAnswer print_service_status() {
    if (destination.empty()) return PRINTER_ANSWER_NONE;
    http_t* http = connect_to_server();
    if (http == nullptr) return unreachable("conexión con el servidor");
    ipp_t* request = new_request(IPP_OP_GET_PRINTER_ATTRIBUTES);
    static const char* const WANTED[] = {"printer-state", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  WANTED);
    ipp_t* response = cupsDoRequest(http, request, "/");
    httpClose(http);
    if (!answered_ok(response)) {
        ippDelete(response);
        return unreachable("estado de la impresora");
    }
    ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting =
        ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    int value = state != nullptr ? ippGetInteger(state, 0) : IPP_PSTATE_STOPPED;
    bool ready = (value == IPP_PSTATE_IDLE || value == IPP_PSTATE_PROCESSING) &&
                 (accepting == nullptr || ippGetBoolean(accepting, 0));
    ippDelete(response);
    return ready ? PRINTER_ANSWER_READY : PRINTER_ANSWER_NOT_READY;
}

int print_service_send(const std::string& text) {
    if (destination.empty()) return PRINTER_JOB_FAILED;
    http_t* http = connect_to_server();
    if (http == nullptr) {
        note_failure("conexión con el servidor");
        return PRINTER_JOB_FAILED;
    }
    std::string resource = "/printers/" + destination;
    bool held = false;
    int job = create_job(http, resource, &held);
    int state = 0;
    bool sent = job != 0 && send_document(http, resource, job, text, &state);
    // A server that let the job go by itself has it printing already.
    bool released = sent && (state != IPP_JSTATE_HELD || release_job(http, resource, job));
    httpClose(http);
    if (released) return PRINTER_JOB_SENT;
    note_failure(job == 0 ? "creación del trabajo"
                 : !sent  ? "envío del documento"
                          : "liberación del trabajo");
    if (job == 0) return PRINTER_JOB_FAILED;
    // A release that went out unanswered may have let the job go.
    bool still_held = held && !(sent && deadline_passed);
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

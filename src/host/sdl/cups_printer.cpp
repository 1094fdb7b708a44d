// SPDX-License-Identifier: GPL-3.0-or-later
// The printer: the default CUPS destination. A page is collected, converted from cp437 to
// UTF-8 so box-drawing characters and accents print as drawn, and sent as one text job.
//
// Every exchange goes over a connection of our own that gives up at a deadline: a server that
// hangs must give "Error de impresora.", not a window that cannot even be closed. Nothing here
// uses the library's implicit default connection, which waits as long as the server sleeps.
#include "host/sdl/cups_printer.h"

#include <cups/cups.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "common/text_codec.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "host/shared/printer_status.h"

void (*cups_printer_before_finish)() = nullptr;

namespace {

using Clock = std::chrono::steady_clock;

// How often a silent connection asks whether to go on waiting.
constexpr double WAIT_SLICE_SECONDS = 0.1;

std::string destination;
std::string page;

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

std::string printer_uri() {
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", destination.c_str());
    return uri;
}

// A request about the current destination, from this user.
ipp_t* new_request(ipp_op_t op) {
    ipp_t* request = ippNewRequest(op);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printer_uri().c_str());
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

// Creates a job on the destination: its id, or 0.
int create_job(http_t* http, const std::string& resource) {
    ipp_t* request = new_request(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Noctila");
    ipp_t* response = cupsDoRequest(http, request, resource.c_str());
    int job = 0;
    if (answered_ok(response)) {
        ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
        if (id != nullptr) job = ippGetInteger(id, 0);
    }
    ippDelete(response);
    return job > 0 ? job : 0;
}

// Sends `text` as the job's only document. True only when the server has answered that it
// took the whole document and the job is still alive.
bool send_document(http_t* http, const std::string& resource, int job, const std::string& text) {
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
        ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
        int value = state != nullptr ? ippGetInteger(state, 0) : IPP_JSTATE_PENDING;
        ok = value != IPP_JSTATE_CANCELED && value != IPP_JSTATE_ABORTED;
    }
    ippDelete(response);
    return ok;
}

// Takes back a job whose document did not go through, when the server still answers, so no
// empty job waits in the queue. A server that did not answer in time is not asked again.
void cancel_job(int job) {
    if (deadline_passed) return;
    http_t* http = connect_to_server();
    if (http == nullptr) return;
    cupsCancelJob2(http, destination.c_str(), job, 0);
    httpClose(http);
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

int host_printer_initialize() {
    page.clear();
    destination.clear();
    http_t* http = connect_to_server();
    if (http == nullptr) return printer_start_byte(unreachable("conexión con el servidor"));
    // Only this connection is used: the user's default (LPDEST, PRINTER, lpoptions) or else
    // the server's.
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    httpClose(http);
    if (dest == nullptr) return printer_start_byte(unreachable("impresora por omisión"));
    destination = dest->name;
    cupsFreeDests(1, dest);
    return printer_start_byte(PRINTER_ANSWER_READY);
}

int host_printer_status() {
    if (destination.empty()) return printer_status_byte(PRINTER_ANSWER_NONE);
    http_t* http = connect_to_server();
    if (http == nullptr) return printer_status_byte(unreachable("conexión con el servidor"));
    ipp_t* request = new_request(IPP_OP_GET_PRINTER_ATTRIBUTES);
    static const char* const WANTED[] = {"printer-state", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  WANTED);
    ipp_t* response = cupsDoRequest(http, request, "/");
    httpClose(http);
    if (!answered_ok(response)) {
        ippDelete(response);
        return printer_status_byte(unreachable("estado de la impresora"));
    }
    ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting =
        ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    int value = state != nullptr ? ippGetInteger(state, 0) : IPP_PSTATE_STOPPED;
    bool ready = (value == IPP_PSTATE_IDLE || value == IPP_PSTATE_PROCESSING) &&
                 (accepting == nullptr || ippGetBoolean(accepting, 0));
    ippDelete(response);
    return printer_status_byte(ready ? PRINTER_ANSWER_READY : PRINTER_ANSWER_NOT_READY);
}

int host_printer_write(const char* bytes, size_t count) {
    page.append(bytes, count);
    return 0;
}

int host_printer_end_page() {
    std::string text = cp437_to_utf8(page);
    page.clear();
    if (destination.empty()) return -1;
    http_t* http = connect_to_server();
    if (http == nullptr) {
        note_failure("conexión con el servidor");
        return -1;
    }
    std::string resource = "/printers/" + destination;
    int job = create_job(http, resource);
    bool sent = job != 0 && send_document(http, resource, job, text);
    httpClose(http);
    if (!sent) note_failure(job == 0 ? "creación del trabajo" : "envío del documento");
    if (job != 0 && !sent) cancel_job(job);
    return sent ? 0 : -1;
}

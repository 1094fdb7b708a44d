// The printer: the default CUPS destination. A page is collected, converted from cp437 to
// UTF-8 so box-drawing characters and accents print as drawn, and sent as one text job.
#include <cups/cups.h>

#include <string>

#include "common/text_codec.h"
#include "host/host.h"

namespace {

std::string destination;
std::string page;

// The default destination's current state, or nullptr when there is none.
cups_dest_t* default_destination() {
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
}

}  // namespace

int host_printer_initialize() {
    page.clear();
    cups_dest_t* dest = default_destination();
    if (dest == nullptr) return PRINTER_ACKNOWLEDGE;
    destination = dest->name;
    cupsFreeDests(1, dest);
    return PRINTER_SELECTED;
}

int host_printer_status() {
    cups_dest_t* dest = destination.empty()
                            ? nullptr
                            : cupsGetNamedDest(CUPS_HTTP_DEFAULT, destination.c_str(), nullptr);
    if (dest == nullptr) return 0;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // 3 idle, 4 processing, 5 stopped.
    bool ready = state != nullptr && (std::string(state) == "3" || std::string(state) == "4") &&
                 (accepting == nullptr || std::string(accepting) == "true");
    cupsFreeDests(1, dest);
    return ready ? PRINTER_NOT_BUSY | PRINTER_SELECTED : PRINTER_SELECTED;
}

int host_printer_write(const char* bytes, size_t count) {
    page.append(bytes, count);
    return 0;
}

int host_printer_end_page() {
    std::string text = cp437_to_utf8(page);
    page.clear();
    if (destination.empty()) return -1;
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, destination.c_str(), "Noctila", 0, nullptr);
    if (job == 0) return -1;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, destination.c_str(), job, "hoja", CUPS_FORMAT_TEXT,
                          1) != HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, destination.c_str(), job, 0);
        return -1;
    }
    bool ok =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) == HTTP_STATUS_CONTINUE;
    ok = cupsFinishDocument(CUPS_HTTP_DEFAULT, destination.c_str()) == IPP_STATUS_OK && ok;
    return ok ? 0 : -1;
}

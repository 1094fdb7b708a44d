// SPDX-License-Identifier: GPL-3.0-or-later
// The command: its options, the files it reads, the format it writes and its exit status.
#include <cstdio>
#include <string>
#include <vector>

#include "hoja/cli.h"
#include "hoja/hoja.h"
#include "hoja/messages.h"
#include "host/system.h"

namespace {

// Reads every file into `entries`, saying why each bad one is left out: 0, or 1 when any
// was.
int read_entries(const std::vector<std::string>& files, std::vector<HojaEntry>* entries) {
    int result = 0;
    for (const std::string& f : files) {
        HojaEntry e;
        SaveFileStatus s = read_entry(f.c_str(), &e);
        if (s != SAVE_FILE_OK) {
            say(hoja_message(TEXT_HOJA_FILE_PROBLEM, {f, save_file_problem(s)}));
            result = 1;
            continue;
        }
        entries->push_back(e);
    }
    return result;
}

// The bytes of the format asked for: 0, or -1 (said).
int render(const HojaOptions& o, const std::vector<HojaEntry>& entries, bool as_array,
           std::string* bytes) {
    switch (o.format) {
        case FORMAT_TEXT:
            *bytes = export_text(entries);
            return 0;
        case FORMAT_DOS:
            *bytes = export_dos(entries);
            return 0;
        case FORMAT_READING:
            *bytes = export_reading(entries);
            return 0;
        case FORMAT_JSON:
            *bytes = export_json(entries, as_array);
            return 0;
        case FORMAT_PDF: {
            std::string error;
            if (export_pdf(entries, o.paper, o.style, bytes, &error) == 0) return 0;
            say(error);
            return -1;
        }
    }
    return -1;
}

}  // namespace

const char* hoja_version() {
    return NOCTILA_HOJA_VERSION;
}

int hoja_main(int argc, char** argv) {
    // A reader that went away is a failed write to report, not a signal that kills us.
    system_set_up_process();
    HojaOptions o;
    int status = parse_options(argc, argv, &o);
    if (status >= 0) return status;
    if (enter_folder(&o) != 0) return 1;

    bool named = !o.files.empty();
    std::vector<std::string> files = named ? o.files : slot_files_here();
    if (files.empty()) {
        std::string where = o.folder.empty() ? hoja_text(TEXT_HOJA_THE_CURRENT_FOLDER) : o.folder;
        say(hoja_message(TEXT_HOJA_NO_SLOTS, {where}));
        return 1;
    }
    if (check_output(o, files) != 0) return 1;

    std::vector<HojaEntry> entries;
    int result = read_entries(files, &entries);
    if (entries.empty()) return 1;  // nothing to write: an old output file stays as it was
    std::string bytes;
    // One file named gives one JSON object; a folder gives a list, however many it holds.
    if (render(o, entries, !(named && files.size() == 1), &bytes) != 0) return 1;
    if (write_output(o, bytes) != 0) return 1;
    return result;
}

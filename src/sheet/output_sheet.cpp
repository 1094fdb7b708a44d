// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/output_sheet.h"

#include <cstdio>

#include "common/cp437.h"
#include "common/own_files.h"
#include "common/text_codec.h"
#include "formats/own_file_check.h"
#include "forms/form.h"
#include "forms/form_speech.h"
#include "host/host.h"
#include "host/system.h"
#include "sheet/sheet.h"
#include "texts/spoken_names.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"

namespace {

// Every line arrives ending in CR LF: on DOS the file was a text stream given "\n"; here
// the file is written in binary and given the CR LF itself, so its bytes are the same.
const char* const LINE_END = "\r\n";

// The sheet being written for each slot: a new file beside its target until it is closed.
ReplacedFile sheet_files[2];

// What the destination dialog ends with: "Fichero", "Impresora" or "Cancelar".
constexpr int16_t TO_FILE = FORM_ACCEPT;
constexpr int16_t TO_PRINTER = 2;
// Enter in the file's name: on as "Aceptar" goes.
constexpr int16_t NAME_ENTERED = 2;

int16_t destination_dialog() {
    load_pan(MARBLE_PICTURE, 0, screen_buffer->pixels);
    show_buffer(video_memory, screen_buffer->pixels);
    name_form_page(&page_form, OUTPUT_DIALOG_NAME);
    page_form.current = page_form.previous = 0;
    page_form.count = 3;
    add_control(&page_form, 0,
                ButtonControl{.area = {116, 82, 199, 93},
                              .label_x = 137,
                              .label_y = 81,
                              .label = tr(TEXT_OUTPUT_TO_FILE),
                              .result = TO_FILE});
    add_control(&page_form, 1,
                ButtonControl{.area = {116, 96, 199, 107},
                              .label_x = 130,
                              .label_y = 95,
                              .label = tr(TEXT_OUTPUT_TO_PRINTER),
                              .result = TO_PRINTER});
    add_control(&page_form, 2,
                ButtonControl{.area = {116, 110, 199, 121},
                              .label_x = 135,
                              .label_y = 109,
                              .label = tr(TEXT_FORM_CANCEL),
                              .result = FORM_CANCEL});
    draw_controls(&page_form, 0, page_form.count);
    return run_form(&page_form);
}

void to_file() {
    static char name[OUTPUT_NAME_LENGTH + 1];
    name[0] = 0;
    name_form_page(&page_form, OUTPUT_FILE_DIALOG_NAME);
    page_form.current = page_form.previous = 0;
    page_form.count = 3;
    draw_panel(60, 60, 260, 160, video_memory);
    // Enter in the name goes on as "Aceptar" does.
    add_control(&page_form, 0,
                TextFieldControl{.area = {169, 88, 254, 100},
                                 .label_x = 64,
                                 .label_y = 88,
                                 .label = tr(TEXT_OUTPUT_FILE_NAME),
                                 .text = name,
                                 .text_x = 174,
                                 .text_y = 88,
                                 .max_length = OUTPUT_NAME_LENGTH,
                                 .enter_result = NAME_ENTERED});
    add_control(&page_form, 1,
                ButtonControl{.area = {84, 130, 140, 141},
                              .label_x = 93,
                              .label_y = 129,
                              .label = tr(TEXT_FORM_ACCEPT),
                              .result = FORM_ACCEPT});
    add_control(&page_form, 2,
                ButtonControl{.area = {174, 130, 234, 141},
                              .label_x = 182,
                              .label_y = 129,
                              .label = tr(TEXT_FORM_CANCEL),
                              .result = FORM_CANCEL});
    draw_controls(&page_form, 0, page_form.count);
    if (run_form(&page_form) == FORM_CANCEL) return;
    if (open_output_file(FILE_SLOT, name) != 0) {
        beep();
        show_message(tr(TEXT_OUTPUT_CANNOT_CREATE));
        return;
    }
    write_sheet(&output_streams[FILE_SLOT], LINE_END);
    if (close_output_file(FILE_SLOT) != 0) {
        beep();
        show_message(tr(TEXT_OUTPUT_CANNOT_CREATE));
    }
}

void to_printer() {
    if (printer_initialize() == 0) {
        beep();
        show_message(tr(TEXT_OUTPUT_PRINTER_ERROR));
        return;
    }
    beep();
    while (!printer_ready()) {
        if (ask_yes_no(tr(TEXT_OUTPUT_PRINTER_NOT_READY)) != 'S') return;
    }
    OutputStream* out = &output_streams[PRINTER_SLOT];
    out->failed = 0;
    write_sheet(out, LINE_END);
    int job = host_printer_end_page();
    if (job == PRINTER_JOB_UNCONFIRMED) {
        // An error would invite the player to print again, and a second sheet may come out.
        beep();
        show_message(tr(TEXT_OUTPUT_UNCONFIRMED));
    } else if (job != PRINTER_JOB_SENT || out->failed) {
        beep();
        show_message(tr(TEXT_OUTPUT_PRINTER_ERROR));
    }
}

}  // namespace

int16_t open_output_file(int slot, const char* name) {
    if (slot < 0 || slot >= 2 || name == nullptr || name[0] == 0) return -1;
    // The name is typed in cp437; the file system's names are UTF-8.
    std::string path = dos_file_name(cp437_to_utf8(name).c_str());
    // A sheet over a picture or a save would destroy it for good.
    if (is_own_file(path.c_str())) return -1;
    ReplacedFile file;
    if (replace_begin(path.c_str(), &file) != 0) return -1;
    replace_abort(&sheet_files[slot]);  // one left open by an earlier call
    sheet_files[slot] = file;
    output_streams[slot].file = file.file;
    output_streams[slot].is_printer = 0;
    output_streams[slot].failed = 0;
    return 0;
}

int16_t close_output_file(int slot) {
    if (slot < 0 || slot >= 2 || sheet_files[slot].file == nullptr) return -1;
    bool failed = output_streams[slot].failed != 0;
    if (failed) {
        replace_abort(&sheet_files[slot]);
    } else {
        failed = replace_commit(&sheet_files[slot]) != 0;  // a full disk may only show here
    }
    sheet_files[slot] = ReplacedFile();
    output_streams[slot].file = nullptr;
    return failed ? -1 : 0;
}

int16_t printer_initialize() {
    return (host_printer_initialize() & PRINTER_ACKNOWLEDGE) ? 0 : 1;
}

int16_t printer_ready() {
    return (host_printer_status() & PRINTER_NOT_BUSY) ? 1 : 0;
}

void output_sheet() {
    int16_t where = destination_dialog();
    if (where == FORM_CANCEL) return;
    if (where == TO_FILE) {
        to_file();
    } else {
        to_printer();
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the page asks of the program itself, with the program's own code: whether an uploaded
// file is a save the game loads (the file dialog's loader), what a save holds for the files
// list and the upload's question, whether leaving the page now would lose a character, and
// whether a text field is being edited.
// Linked into the page's program beside main(), not into the host: it reads the core's
// records, which the host never does.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/own_files.h"
#include "common/text_codec.h"
#include "creation/wizard.h"
#include "formats/save_file.h"
#include "model/character.h"
#include "toolkit/line_editor.h"

namespace {

void copy_out(const std::string& text, char* out, int size) {
    if (out == nullptr || size <= 0) return;
    size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

}  // namespace

// Reads the file at `path` as the game would load it: its SaveFileStatus (0: a save the file
// dialog loads whole), with the slot's label and the character's name in UTF-8 in `label`
// and `name` (empty where the file has none).
extern "C" EMSCRIPTEN_KEEPALIVE int web_read_save(const char* path, char* label, char* name,
                                                  int size) {
    copy_out("", label, size);
    copy_out("", name, size);
    Character record;
    character_defaults(&record);
    SaveFileStatus status = load_character_file(path, &record);
    if (status != SAVE_FILE_OK) return status;
    char header_label[SLOT_LABEL_LENGTH + 1];
    if (read_slot_label(path, header_label) == 0)
        copy_out(cp437_to_utf8(header_label), label, size);
    copy_out(cp437_to_utf8(record.name), name, size);
    return status;
}

// 1 while leaving would lose work: a creation under way, or a character that no save file of
// the folder holds as it is now (made or changed since it was last saved or loaded).
extern "C" EMSCRIPTEN_KEEPALIVE int web_work_unsaved() {
    if (creation_pending != 0) return 1;
    if (character_exists != 1) return 0;
    uint8_t now[SAVE_FILE_SIZE], saved[SAVE_FILE_SIZE];
    encode_character(character, "", now);
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        char file_name[SLOT_FILE_NAME_SIZE];
        slot_file_name(slot, file_name);
        Character record;
        character_defaults(&record);
        if (load_character_file(file_name, &record) != SAVE_FILE_OK) continue;
        encode_character(record, "", saved);
        // The label is the slot's, not the character's: the rest is compared.
        if (std::memcmp(now + SAVE_HEADER_SIZE, saved + SAVE_HEADER_SIZE,
                        SAVE_FILE_SIZE - SAVE_HEADER_SIZE) == 0)
            return 0;
    }
    return 1;
}

// 1 while the program waits for typed text in a field: only then does a tap bring up a touch
// device's keyboard.
extern "C" EMSCRIPTEN_KEEPALIVE int web_text_field_editing() {
    return line_editor_active();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Page 1: who the character is.
#include <cstring>

#include "common/cp437.h"
#include "creation/pages.h"
#include "creation/wizard.h"
#include "forms/form.h"
#include "model/character.h"

namespace {

void text_field(int slot, int x1, int y, int label_x, const char* label, char* text, int max_length,
                int enabled = 1) {
    add_control(&page_form, slot, x1, y, 264, y + 12, label_x, y, label, TEXT_FIELD, 0, enabled, 0,
                text, x1 + 4, y, max_length, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

void selector(int slot, int y, const char* label, int16_t kind, int16_t* value, int max,
              int enabled = 1) {
    add_control(&page_form, slot, 122, y, 264, y + 12, 56, y, label, SELECTOR, 0, enabled, 0,
                nullptr, 145, y, 0, nullptr, nullptr, 0, 0, 0, max, 0, 0, kind, value);
}

}  // namespace

int16_t identity_page() {
    // The generation as the character has it (the field cannot be edited).
    static char generation[16];
    std::strncpy(generation, generation_ordinal(character.generation), sizeof generation - 1);

    page_form.count = 13;
    page_form.current = page_form.previous = 0;
    text_field(0, 122, 12, 56, "Nombre:", character.name, NAME_LENGTH);
    text_field(1, 173, 27, 56, "Año de nacimiento:"_cp437, character.birth_year, DATE_LENGTH);
    text_field(2, 173, 42, 56, "El Abrazo:", character.embrace_date, DATE_LENGTH);
    text_field(3, 173, 57, 56, "Edad aparente:", character.apparent_age, DATE_LENGTH);
    text_field(4, 122, 72, 56, "Generación:"_cp437, generation, 0, 0);
    selector(5, 87, "Naturaleza:", SELECT_NATURE, &character.nature, NATURE_COUNT - 1);
    selector(6, 102, "Conducta:", SELECT_NATURE, &character.demeanor, NATURE_COUNT - 1);
    selector(7, 117, "Clan:", SELECT_CLAN, &character.clan, CLAN_COUNT - 1, !editing_existing);
    text_field(8, 122, 132, 56, "Refugio:", character.haven, NAME_LENGTH);
    text_field(9, 122, 147, 56, "Concepto:", character.concept_, NAME_LENGTH);
    text_field(10, 122, 162, 56, "Crónica:"_cp437, character.chronicle, NAME_LENGTH);
    add_accept_cancel(13);
    draw_controls(&page_form, 0, page_form.count);
    if (run_form(&page_form) == 0) return editing_existing ? PAGE_ATTRIBUTES : PAGE_PRIORITIES;
    // A new character is kept, with what was typed; a walk over an existing one is undone
    // as on every other page, so the wizard still has it pending.
    if (!editing_existing) creation_pending = 0;
    return PAGE_DONE;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Page 1: who the character is.
#include <cstring>

#include "common/cp437.h"
#include "creation/pages.h"
#include "creation/wizard.h"
#include "forms/form.h"
#include "model/character.h"
#include "texts/texts.h"

namespace {

// The page's texts are edited in panels ending at x 264, 12 pixels high.
constexpr int PANEL_X2 = 264;
// The labels share this column whatever the width of their panel.
constexpr int LABEL_X = 56;

// The label, the text and the top of the panel share `y`, and the text starts 4 pixels inside the
// panel: a panel from x 122 has its text at 126. `text` is the character's own buffer, so
// max_length must fit it.
TextFieldControl text_field(int x1, int y, const char* label, char* text, int max_length) {
    return {.area = {x1, y, PANEL_X2, y + 12},
            .label_x = LABEL_X,
            .label_y = y,
            .label = label,
            .text = text,
            .text_x = x1 + 4,
            .text_y = y,
            .max_length = max_length};
}

// `last` is the highest index allowed, not a count, which is why callers pass a count less one.
SelectorControl selector(int y, const char* label, SelectorKind names, int16_t* index, int last) {
    return {.area = {122, y, PANEL_X2, y + 12},
            .label_x = LABEL_X,
            .label_y = y,
            .label = label,
            .names = names,
            .index = index,
            .first = 0,
            .last = last,
            .name_x = 145,
            .name_y = y};
}

}  // namespace

// Builds the form, runs it once and reduces its result to accept or cancel.
int16_t identity_page() {
    // The generation as the character has it (the field cannot be edited).
    static char generation[16];
    // Copies at most 15 bytes. The sixteenth is zero from static storage and is never written, so
    // the text stays terminated, and strncpy's zero padding clears what a longer earlier text
    // left.
    std::strncpy(generation, generation_ordinal(character.generation), sizeof generation - 1);

    // Eleven fields in slots 0 to 10, then the accept and cancel buttons.
    page_form.count = 13;
    page_form.current = page_form.previous = 0;
    Form* f = &page_form;
    add_control(f, 0, text_field(122, 12, tr(TEXT_IDENTITY_NAME), character.name, NAME_LENGTH));
    add_control(
        f, 1, text_field(173, 27, tr(TEXT_IDENTITY_BIRTH_YEAR), character.birth_year, DATE_LENGTH));
    add_control(
        f, 2, text_field(173, 42, tr(TEXT_IDENTITY_EMBRACE), character.embrace_date, DATE_LENGTH));
    add_control(
        f, 3,
        text_field(173, 57, tr(TEXT_IDENTITY_APPARENT_AGE), character.apparent_age, DATE_LENGTH));
    TextFieldControl shown = text_field(122, 72, tr(TEXT_IDENTITY_GENERATION), generation, 0);
    // Shown but not editable, hence also the length of 0.
    shown.enabled = false;
    add_control(f, 4, shown);
    add_control(
        f, 5,
        selector(87, tr(TEXT_IDENTITY_NATURE), SELECT_NATURE, &character.nature, NATURE_COUNT - 1));
    // Nature and demeanor choose from the same list of names but keep separate indices.
    add_control(f, 6,
                selector(102, tr(TEXT_IDENTITY_DEMEANOR), SELECT_NATURE, &character.demeanor,
                         NATURE_COUNT - 1));
    SelectorControl clan =
        selector(117, tr(TEXT_IDENTITY_CLAN), SELECT_CLAN, &character.clan, CLAN_COUNT - 1);
    // The clan can be chosen only for a new character. The freebie stage later asks
    // attribute_locked about it.
    clan.enabled = !editing_existing;
    add_control(f, 7, clan);
    add_control(f, 8, text_field(122, 132, tr(TEXT_IDENTITY_HAVEN), character.haven, NAME_LENGTH));
    add_control(f, 9,
                text_field(122, 147, tr(TEXT_IDENTITY_CONCEPT), character.concept_, NAME_LENGTH));
    add_control(
        f, 10, text_field(122, 162, tr(TEXT_IDENTITY_CHRONICLE), character.chronicle, NAME_LENGTH));
    add_accept_cancel(13);
    draw_controls(&page_form, 0, page_form.count);
    // Whatever else ends the form counts as a cancel, so the caller sees just two results.
    return run_form(&page_form) == FORM_ACCEPT ? FORM_ACCEPT : FORM_CANCEL;
}

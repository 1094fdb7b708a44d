// SPDX-License-Identifier: GPL-3.0-or-later
#include "creation/wizard.h"

#include "common/cp437.h"
#include "common/own_files.h"
#include "common/spoken_names.h"
#include "creation/freebie.h"
#include "creation/pages.h"
#include "forms/form.h"
#include "forms/form_speech.h"
#include "model/character.h"
#include "toolkit/input.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"

int16_t creation_pending = 0;
int16_t wizard_page = 0;
int16_t discipline_enabled[DISCIPLINE_COUNT];
int16_t background_enabled[BACKGROUND_COUNT];

void add_accept_cancel(int count) {
    add_control(&page_form, count - 2,
                ButtonControl{.area = {64, 180, 120, 191},
                              .label_x = 73,
                              .label_y = 179,
                              .label = "Aceptar",
                              .result = FORM_ACCEPT});
    add_control(&page_form, count - 1,
                ButtonControl{.area = {194, 180, 254, 191},
                              .label_x = 202,
                              .label_y = 179,
                              .label = "Cancelar",
                              .result = FORM_CANCEL});
}

int16_t run_page(PageCheck check, const int16_t* pool) {
    for (;;) {
        int16_t r = run_form(&page_form);
        if (r != FORM_ACCEPT) return FORM_CANCEL;
        const char* refusal = check ? check(pool) : nullptr;
        if (refusal == nullptr) return FORM_ACCEPT;
        beep();
        show_message(refusal);
    }
}

const char* check_pool_spent(const int16_t* pool) {
    return *pool != 0 ? POINTS_LEFT_MESSAGE : nullptr;
}

namespace {

int16_t run_wizard_page(int16_t page) {
    switch (page) {
        case PAGE_IDENTITY:
            return identity_page();
        case PAGE_PRIORITIES:
            return priorities_page();
        case PAGE_ATTRIBUTES:
            enter_attributes_page();
            return attributes_page();
        case PAGE_TALENTS:
        case PAGE_SKILLS:
        case PAGE_KNOWLEDGES:
            return ability_page(page);
        case PAGE_DISCIPLINES:
            return discipline_page();
        case PAGE_BACKGROUNDS:
            return background_page();
        case PAGE_VIRTUES:
            return virtues_page();
        case PAGE_FREEBIES:
            freebie_stage();
            set_generation_from_background(&character);
            creation_pending = 0;
            return PAGE_DONE;
        default:
            return PAGE_DONE;
    }
}

}  // namespace

void creation_wizard() {
    // Walking over a character that may never have been saved: a cancel on any page puts
    // it back as it was rather than throwing it away or keeping half an edit.
    Character before = character;
    creation_pending = 1;
    load_pan(MARBLE_PICTURE, 0, screen_buffer->pixels);
    character_exists = 1;
    wizard_page = PAGE_IDENTITY;
    while (wizard_page != PAGE_DONE) {
        show_buffer(video_memory, screen_buffer->pixels);
        name_form_page(&page_form, WIZARD_PAGE_NAMES[wizard_page]);
        wizard_page = run_wizard_page(wizard_page);
    }
    if (creation_pending) {
        if (editing_existing) {
            character = before;
        } else {
            reset_character();
            character_exists = 0;
        }
        creation_pending = 0;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "creation/wizard.h"

#include "common/cp437.h"
#include "common/own_files.h"
#include "creation/freebie.h"
#include "creation/pages.h"
#include "forms/form.h"
#include "forms/form_speech.h"
#include "model/character.h"
#include "texts/spoken_names.h"
#include "toolkit/input.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"

// Stays 1 while the wizard's work may still be undone. Whoever settles the outcome clears it; if
// it is still set after the page loop, creation_wizard rolls the character back.
int16_t creation_pending = 0;
int16_t wizard_page = 0;
// Nonzero where the clan allows the entry; filled by enter_attributes_page.
int16_t discipline_enabled[DISCIPLINE_COUNT];
int16_t background_enabled[BACKGROUND_COUNT];

void add_accept_cancel(int count) {
    add_control(&page_form, count - 2,
                ButtonControl{.area = {64, 180, 120, 191},
                              .label_x = 73,
                              .label_y = 179,
                              .label = tr(TEXT_FORM_ACCEPT),
                              .result = FORM_ACCEPT});
    add_control(&page_form, count - 1,
                ButtonControl{.area = {194, 180, 254, 191},
                              .label_x = 202,
                              .label_y = 179,
                              .label = tr(TEXT_FORM_CANCEL),
                              .result = FORM_CANCEL});
}

// Without a check, any accept passes. After a refusal the same form runs again, so the player's
// entries stay.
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

// The pages in their order, the one place it is written: accepting a page goes on to the
// next, cancelling one ends the wizard.
struct WizardStep {
    WizardPage page;
    int16_t (*run)();
    bool walk_skips;  // a walk over a character passes it by
};

constexpr WizardStep WIZARD_STEPS[] = {
    {PAGE_IDENTITY, identity_page, false},
    {PAGE_PRIORITIES, priorities_page, true},
    {PAGE_ATTRIBUTES,
     [] {
         enter_attributes_page();
         return attributes_page();
     },
     false},
    {PAGE_TALENTS, [] { return ability_page(0); }, false},
    {PAGE_SKILLS, [] { return ability_page(1); }, false},
    {PAGE_KNOWLEDGES, [] { return ability_page(2); }, false},
    {PAGE_DISCIPLINES, discipline_page, false},
    {PAGE_BACKGROUNDS, background_page, false},
    {PAGE_VIRTUES, virtues_page, false},
    {PAGE_FREEBIES,
     [] {
         freebie_stage();
         return FORM_ACCEPT;  // accepted or cancelled, the stage keeps what was bought
     },
     false},
};
constexpr int STEP_COUNT = static_cast<int>(sizeof WIZARD_STEPS / sizeof WIZARD_STEPS[0]);

int step_of(WizardPage page) {
    for (int i = 0; i < STEP_COUNT; ++i) {
        if (WIZARD_STEPS[i].page == page) return i;
    }
    return STEP_COUNT;
}

// The page after `page`; PAGE_DONE after the last.
WizardPage page_after(WizardPage page) {
    int i = step_of(page) + 1;
    while (i < STEP_COUNT && editing_existing && WIZARD_STEPS[i].walk_skips)
        ++i;
    return i < STEP_COUNT ? WIZARD_STEPS[i].page : PAGE_DONE;
}

// Runs the page and gives the one that follows it. `put_back`: a cancel puts the character
// back as it was when the wizard started.
WizardPage run_step(WizardPage page, bool put_back) {
    int i = step_of(page);
    if (i == STEP_COUNT) return PAGE_DONE;
    if (WIZARD_STEPS[i].run() != FORM_ACCEPT) {
        // A new character cancelled on its identity page is kept, with what was typed, and
        // has no points yet; a walk over one is undone as on every other page.
        if (page == PAGE_IDENTITY && !put_back) {
            creation_pending = 0;
            character_unranked = 1;
        }
        return PAGE_DONE;
    }
    WizardPage next = page_after(page);
    if (next == PAGE_DONE) {
        set_generation_from_background(&character);
        creation_pending = 0;
        character_unranked = 0;
    }
    return next;
}

}  // namespace

void creation_wizard() {
    // Walking over a character that may never have been saved: a cancel on any page puts
    // it back as it was rather than throwing it away or keeping half an edit.
    Character before = character;
    bool put_back = editing_existing != 0;
    // A character kept from its identity page has no points to walk over: its creation goes
    // on as a new character's, with what was typed, from the priorities page.
    if (character_unranked) editing_existing = 0;
    creation_pending = 1;
    load_pan(MARBLE_PICTURE, 0, screen_buffer->pixels);
    character_exists = 1;
    wizard_page = PAGE_IDENTITY;
    while (wizard_page != PAGE_DONE) {
        show_buffer(video_memory, screen_buffer->pixels);
        name_form_page(&page_form, WIZARD_PAGE_NAMES[wizard_page]);
        wizard_page = run_step(wizard_page, put_back);
    }
    if (creation_pending) {
        if (put_back) {
            character = before;
        } else {
            reset_character();
            character_exists = 0;
        }
        creation_pending = 0;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's pages, shared between its files. Each builds page_form, runs it and gives
// FORM_ACCEPT or FORM_CANCEL; the wizard's table of pages says which page follows which.
#pragma once

#include <cstdint>
#include "texts/texts.h"

int16_t identity_page();
int16_t priorities_page();
void enter_attributes_page();
int16_t attributes_page();
// `group`: 0 the talents, 1 the skills, 2 the knowledges.
int16_t ability_page(int group);
int16_t discipline_page();
int16_t background_page();
int16_t virtues_page();

// A page of ten ratings up to 3 on one pool, under a heading and the pool's row: the
// ability, discipline and background pages.
struct TraitListPage {
    int heading_x;
    const char* heading;
    int scale_x;
    const char* scale;  // the pool's scale text, at y 34 as the heading
    int places;         // the pool row's places, under the scale
    int16_t* pool;
    const char* const* names;
    int16_t* ratings;
    const int16_t* allowed;  // which of the ten may be raised; nullptr: all
};
int16_t trait_list_page(const TraitListPage& page);

// The Accept and Cancel buttons every page ends with, in its last two slots.
void add_accept_cancel(int count);
// What a page's check is given: the pool that must be spent, for pages that have one.
using PageCheck = const char* (*)(const int16_t* pool);
// Runs page_form until it is cancelled (FORM_CANCEL) or accepted with `check` passed
// (FORM_ACCEPT). `check` gives the message that refuses the page, or nullptr.
int16_t run_page(PageCheck check, const int16_t* pool = nullptr);
// The check of a page whose one pool must be empty.
const char* check_pool_spent(const int16_t* pool);
// The message every page with points left gives.
inline const char* const POINTS_LEFT_MESSAGE = tr(TEXT_POINTS_LEFT);

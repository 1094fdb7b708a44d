// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's pages, shared between its files. Each builds page_form, runs it and gives
// the page that follows (PAGE_DONE when it was cancelled).
#pragma once

#include <cstdint>
#include "texts/texts.h"

int16_t identity_page();
int16_t priorities_page();
void enter_attributes_page();
int16_t attributes_page();
int16_t ability_page(int16_t page);
int16_t discipline_page();
int16_t background_page();
int16_t virtues_page();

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

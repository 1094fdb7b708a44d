// The wizard's pages, shared between its files. Each builds page_form, runs it and gives
// the page that follows (PAGE_DONE when it was cancelled).
#pragma once

#include <cstdint>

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
// Runs page_form until it is cancelled (1) or accepted with `check` passed (0). `check`
// gives the message that refuses the page, or nullptr.
int16_t run_page(const char* (*check)());
// The message every page with points left gives.
const char* points_left_message();

// SPDX-License-Identifier: GPL-3.0-or-later
// What a form says: the page's name and the focused control when it opens, each control the
// focus lands on, each change of a value with what is left of its pool, and why a step was
// refused. Everything said comes from the controls themselves, as they are drawn.
#pragma once

#include <cstdint>

#include "forms/form.h"

// Names the page the form's next run_form opens (`part`, when given, follows the name);
// clears the pools' names.
void name_form_page(Form* form, const char* name, const char* part = nullptr);
// The name a pool of points is said with (as the page heads its row of points); a count the
// page shows beside its pools is named the same way, to be read with them.
void name_form_pool(Form* form, const int16_t* pool, const char* name);

// Why a rating's step did or did not happen.
enum RatingStep : int { STEP_DONE, STEP_AT_MAX, STEP_NO_POINTS, STEP_AT_MIN };

// run_form's moments. The focused control, with the page's name and its pool before it when
// the page opens.
void say_focused_control(Form* f);
void say_selector_value(const FormControl& c);
void say_rating_step(const FormControl& c, RatingStep step);
void say_pool_left(const Form* f, const FormControl& c);
// The page reader while a form runs: every control with its value, then the pools.
void read_form_page(const Form* f);

// SPDX-License-Identifier: GPL-3.0-or-later
// How a control's label and value text are drawn, shared by the drawing of a form and by
// its interaction loop.
#pragma once

#include "forms/form.h"

// The label in its plain colours: 15 on 0 when enabled, 254 on 252 when disabled.
void draw_control_label(const FormControl& c);
// `text` at the value position, 252 when enabled, 251 when disabled; leaves colour 15.
void draw_control_value(const FormControl& c, const char* text);
// `text` at the value position in the current colour, inside the panel it stands on: a text
// from a save file may be wider than its panel.
void print_control_value(const FormControl& c, const char* text);

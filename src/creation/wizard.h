// SPDX-License-Identifier: GPL-3.0-or-later
// The creation pages, run from the main menu: identity, priorities, attributes, the three
// ability pages, disciplines, backgrounds, virtues, then the freebie stage.
#pragma once

#include <cstdint>

#include "model/catalogue.h"

using WizardPage = int16_t;
inline constexpr WizardPage PAGE_DONE = 0;
inline constexpr WizardPage PAGE_IDENTITY = 1;
inline constexpr WizardPage PAGE_PRIORITIES = 2;
inline constexpr WizardPage PAGE_ATTRIBUTES = 3;
inline constexpr WizardPage PAGE_TALENTS = 4;
inline constexpr WizardPage PAGE_SKILLS = 5;
inline constexpr WizardPage PAGE_KNOWLEDGES = 6;
inline constexpr WizardPage PAGE_DISCIPLINES = 7;
inline constexpr WizardPage PAGE_BACKGROUNDS = 8;
inline constexpr WizardPage PAGE_VIRTUES = 9;
inline constexpr WizardPage PAGE_FREEBIES = 10;

extern int16_t creation_pending;
extern int16_t wizard_page;
// Which disciplines and backgrounds the creation pages let the clan raise.
extern int16_t discipline_enabled[DISCIPLINE_COUNT];
extern int16_t background_enabled[BACKGROUND_COUNT];

void creation_wizard();

// SPDX-License-Identifier: GPL-3.0-or-later
// The names the voice gives the screens and the menu's options, which the screen shows only
// as pictures or not at all. The controls, boxes and slots are said from their own texts.
#pragma once

#include "texts/texts.h"

// By wizard page, 1 (the identity page) to 10 (the freebie stage); 0 is no page.
inline const char* const WIZARD_PAGE_NAMES[11] = {
    "",
    tr(TEXT_PAGE_IDENTITY),
    tr(TEXT_PAGE_PRIORITIES),
    tr(TEXT_PAGE_ATTRIBUTES),
    tr(TEXT_PAGE_TALENTS),
    tr(TEXT_PAGE_SKILLS),
    tr(TEXT_PAGE_KNOWLEDGES),
    tr(TEXT_PAGE_DISCIPLINES),
    tr(TEXT_PAGE_BACKGROUNDS),
    tr(TEXT_PAGE_VIRTUES),
    tr(TEXT_PAGE_FREEBIES),
};

// The main menu and its four options, in their order on the screen.
inline const char* const MAIN_MENU_NAME = tr(TEXT_MENU_NAME);
inline const char* const MENU_OPTION_WORDS[4] = {
    tr(TEXT_MENU_OPTION_CREATE), tr(TEXT_MENU_OPTION_FILES), tr(TEXT_MENU_OPTION_PRINT),
    tr(TEXT_MENU_OPTION_QUIT)};

inline const char* const STORAGE_DIALOG_NAME = tr(TEXT_STORAGE_DIALOG);
inline const char* const OUTPUT_DIALOG_NAME = tr(TEXT_OUTPUT_DIALOG);
inline const char* const OUTPUT_FILE_DIALOG_NAME = tr(TEXT_OUTPUT_FILE_DIALOG);

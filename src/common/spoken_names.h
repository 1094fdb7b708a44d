// SPDX-License-Identifier: GPL-3.0-or-later
// The names the voice gives the screens and the menu's options, which the screen shows only
// as pictures or not at all. The controls, boxes and slots are said from their own texts.
#pragma once

#include "common/cp437.h"

// By wizard page, 1 (the identity page) to 10 (the freebie stage); 0 is no page.
inline const char* const WIZARD_PAGE_NAMES[11] = {
    "",           "Identidad",      "Prioridades",      "Atributos",
    "Talentos",   "Técnicas"_cp437, "Conocimientos",    "Disciplinas",
    "Trasfondos", "Virtudes",       "Puntos gratuitos",
};

// The main menu and its four options, in their order on the screen.
inline const char* const MAIN_MENU_NAME = "Menú principal"_cp437;
inline const char* const MENU_OPTION_WORDS[4] = {"Crear personaje", "Fichero", "Imprimir", "Salir"};

inline const char* const STORAGE_DIALOG_NAME = "Fichero";
inline const char* const OUTPUT_DIALOG_NAME = "Imprimir la hoja";
inline const char* const OUTPUT_FILE_DIALOG_NAME = "Imprimir en un fichero";

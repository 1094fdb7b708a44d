// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's fixed lines, as templates: the last "%s" of each takes the line end, the
// others the dot strings of the ratings named beside them.
#include "formats/sheet_templates.h"

#include "common/cp437.h"
#include "formats/sheet_format.h"

namespace {

// Indexed by line, 1..57; nullptr for the lines built from pieces.
// clang-format off
const char* const TEMPLATES[SHEET_LINES] = {
    /*  1 */ "═════════════════════════════════ NOCTILA ══════════════════════════════════ %s"_cp437,
    /*  2 */ "%s"_cp437,
    /*  3 */ nullptr,  // built from the record
    /*  4 */ nullptr,  // built from the record
    /*  5 */ nullptr,  // built from the record
    /*  6 */ nullptr,  // built from the record
    /*  7 */ nullptr,  // built from the record
    /*  8 */ "%s"_cp437,
    /*  9 */ "════════════════════════════════ Atributos ═════════════════════════════════ %s"_cp437,
    /* 10 */ "%s"_cp437,
    /* 11 */ "         Físicos                  Sociales                  Mentales         %s"_cp437,
    /* 12 */ "Fuerza ___________ %s  Carisma __________ %s  Percepción _______ %s %s"_cp437,
    /* 13 */ "Destreza _________ %s  Manipulación _____ %s  Inteligencia _____ %s %s"_cp437,
    /* 14 */ "Resistencia ______ %s  Apariencia _______ %s  Astucia __________ %s %s"_cp437,
    /* 15 */ "%s"_cp437,
    /* 16 */ "═══════════════════════════════ Habilidades ════════════════════════════════ %s"_cp437,
    /* 17 */ "%s"_cp437,
    /* 18 */ "        Talentos                 Técnicas                Conocimientos       %s"_cp437,
    /* 19 */ "Actuar ___________ %s  Arma Blanca ______ %s  Burocracia _______ %s %s"_cp437,
    /* 20 */ "Alerta ___________ %s  Conducir _________ %s  Ciencias _________ %s %s"_cp437,
    /* 21 */ "Atléticas ________ %s  Armas de Fuego ___ %s  Finanzas _________ %s %s"_cp437,
    /* 22 */ "Callejero ________ %s  Etiqueta _________ %s  Informática ______ %s %s"_cp437,
    /* 23 */ "Esquivar _________ %s  Música ___________ %s  Investigación ____ %s %s"_cp437,
    /* 24 */ "Empatía __________ %s  Reparaciones _____ %s  Leyes ____________ %s %s"_cp437,
    /* 25 */ "Intimidación _____ %s  Seguridad ________ %s  Lingüística ______ %s %s"_cp437,
    /* 26 */ "Liderazgo ________ %s  Sigilo ___________ %s  Medicina _________ %s %s"_cp437,
    /* 27 */ "Pelea ____________ %s  Supervivencia ____ %s  Ocultismo ________ %s %s"_cp437,
    /* 28 */ "Subterfugio ______ %s  Trato con animales %s  Política _________ %s %s"_cp437,
    /* 29 */ "%s"_cp437,
    /* 30 */ "═════════════════════════════════ Ventajas ═════════════════════════════════ %s"_cp437,
    /* 31 */ "%s"_cp437,
    /* 32 */ "      Disciplinas                Trasfondos                Virtudes          %s"_cp437,
    /* 33 */ nullptr,  // built from the record
    /* 34 */ nullptr,  // built from the record
    /* 35 */ nullptr,  // built from the record
    /* 36 */ nullptr,  // built from the record
    /* 37 */ nullptr,  // built from the record
    /* 38 */ "%s"_cp437,
    /* 39 */ "════════════════════════════════════════════════════════════════════════════ %s"_cp437,
    /* 40 */ "%s"_cp437,
    /* 41 */ "───── Otros Rasgos ─────  ────── Humanidad ───────  ──────── Salud ───────── %s"_cp437,
    /* 42 */ "__________________ ooooo    %s       Magullado      [ ]    %s"_cp437,
    /* 43 */ "__________________ ooooo                               Lastimado   -1 [ ]    %s"_cp437,
    /* 44 */ "__________________ ooooo                               Lesionado   -2 [ ]    %s"_cp437,
    /* 45 */ "__________________ ooooo                               Herido      -3 [ ]    %s"_cp437,
    /* 46 */ "__________________ ooooo  ── Fuerza de Voluntad ──     Machacado   -4 [ ]    %s"_cp437,
    /* 47 */ "                            %s       Tullido     -5 [ ]    %s"_cp437,
    /* 48 */ "─────── Combate ────────    _ _ _ _ _ _ _ _ _ _        Incapacitado   [ ]    %s"_cp437,
    /* 49 */ "%s"_cp437,
    /* 50 */ "  Arma      Dific.  Daño                                                     %s"_cp437,
    /* 51 */ "                                                    ───── Experiencia ─────  %s"_cp437,
    /* 52 */ "1                         ── Reserva de Sangre ───  ┌──────────────────────┐ %s"_cp437,
    /* 53 */ "2                           %s    │                      │ %s"_cp437,
    /* 54 */ "3                                                   └──────────────────────┘ %s"_cp437,
    /* 55 */ "                                                                             %s"_cp437,
    /* 56 */ "════════════════════════════════════════════════════════════════════════════ %s"_cp437,
    /* 57 */ "%s"_cp437,
};
// clang-format on

}  // namespace

const char* sheet_template(int line) {
    if (line < 1 || line > SHEET_LINES) return nullptr;
    return TEMPLATES[line - 1];
}

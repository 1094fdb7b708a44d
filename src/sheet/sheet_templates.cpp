// The sheet's fixed lines, as templates: the last "%s" of each takes the line end, the
// others the dot strings of the ratings named beside them.
#include "sheet/sheet_templates.h"

#include "common/cp437.h"

const char* sheet_template(int line) {
    switch (line) {
        // The ruled headings are 76 characters wide plus a space before the line end, and the rows
        // below are laid out to that width. In cp437 a bar or an accented letter is one byte, so
        // bytes and columns agree.
        case 1:
            return "═════════════════════════════════ NOCTILA ══════════════════════════════════ %s"_cp437;
        // An empty page line is the line end alone, without the trailing space the other lines
        // carry.
        case 2:
            return "%s"_cp437;
        case 8:
            return "%s"_cp437;
        case 9:
            return "════════════════════════════════ Atributos ═════════════════════════════════ %s"_cp437;
        case 10:
            return "%s"_cp437;
        case 11:
            return "         Físicos                  Sociales                  Mentales         %s"_cp437;
        // Strings go in from left to right: Fuerza, Carisma, Percepción, then the line end. A
        // column is an 18-character label, a space and 5 dots, so the row is 24 + 2 + 24 + 2 + 24
        // = 76. A rating string of another length shifts everything to its right.
        case 12:
            return "Fuerza ___________ %s  Carisma __________ %s  Percepción _______ %s %s"_cp437;
        case 13:
            return "Destreza _________ %s  Manipulación _____ %s  Inteligencia _____ %s %s"_cp437;
        case 14:
            return "Resistencia ______ %s  Apariencia _______ %s  Astucia __________ %s %s"_cp437;
        case 15:
            return "%s"_cp437;
        case 16:
            return "═══════════════════════════════ Habilidades ════════════════════════════════ %s"_cp437;
        case 17:
            return "%s"_cp437;
        case 18:
            return "        Talentos                 Técnicas                Conocimientos       %s"_cp437;
        // Ability rows cut across the three groups: Actuar, Arma Blanca and Burocracia share this
        // row, and the next talent, Alerta, opens the following one.
        case 19:
            return "Actuar ___________ %s  Arma Blanca ______ %s  Burocracia _______ %s %s"_cp437;
        case 20:
            return "Alerta ___________ %s  Conducir _________ %s  Ciencias _________ %s %s"_cp437;
        case 21:
            return "Atléticas ________ %s  Armas de Fuego ___ %s  Finanzas _________ %s %s"_cp437;
        case 22:
            return "Callejero ________ %s  Etiqueta _________ %s  Informática ______ %s %s"_cp437;
        case 23:
            return "Esquivar _________ %s  Música ___________ %s  Investigación ____ %s %s"_cp437;
        case 24:
            return "Empatía __________ %s  Reparaciones _____ %s  Leyes ____________ %s %s"_cp437;
        case 25:
            return "Intimidación _____ %s  Seguridad ________ %s  Lingüística ______ %s %s"_cp437;
        case 26:
            return "Liderazgo ________ %s  Sigilo ___________ %s  Medicina _________ %s %s"_cp437;
        case 27:
            return "Pelea ____________ %s  Supervivencia ____ %s  Ocultismo ________ %s %s"_cp437;
        // "Trato con animales" fills all 18 characters of its label, so it has no underscores and
        // a longer label would break the column.
        case 28:
            return "Subterfugio ______ %s  Trato con animales %s  Política _________ %s %s"_cp437;
        case 29:
            return "%s"_cp437;
        case 30:
            return "═════════════════════════════════ Ventajas ═════════════════════════════════ %s"_cp437;
        case 31:
            return "%s"_cp437;
        case 32:
            return "      Disciplinas                Trasfondos                Virtudes          %s"_cp437;
        case 38:
            return "%s"_cp437;
        case 39:
            return "════════════════════════════════════════════════════════════════════════════ %s"_cp437;
        case 40:
            return "%s"_cp437;
        case 41:
            return "───── Otros Rasgos ─────  ────── Humanidad ───────  ──────── Salud ───────── %s"_cp437;
        // The first string starts at column 28 and needs 20 characters: 28 + 20 + 7 spaces puts
        // "Magullado" at column 55, under which the other health levels stand.
        case 42:
            return "__________________ ooooo    %s       Magullado      [ ]    %s"_cp437;
        case 43:
            return "__________________ ooooo                               Lastimado   -1 [ ]    %s"_cp437;
        case 44:
            return "__________________ ooooo                               Lesionado   -2 [ ]    %s"_cp437;
        case 45:
            return "__________________ ooooo                               Herido      -3 [ ]    %s"_cp437;
        case 46:
            return "__________________ ooooo  ── Fuerza de Voluntad ──     Machacado   -4 [ ]    %s"_cp437;
        case 47:
            return "                            %s       Tullido     -5 [ ]    %s"_cp437;
        // The ten blanks are fixed text here, so this row takes the line end alone, unlike the row
        // above it.
        case 48:
            return "─────── Combate ────────    _ _ _ _ _ _ _ _ _ _        Incapacitado   [ ]    %s"_cp437;
        case 49:
            return "%s"_cp437;
        case 50:
            return "  Arma      Dific.  Daño                                                     %s"_cp437;
        case 51:
            return "                                                    ───── Experiencia ─────  %s"_cp437;
        case 52:
            return "1                         ── Reserva de Sangre ───  ┌──────────────────────┐ %s"_cp437;
        // Again a 20-character string: 28 + 20 + 4 spaces puts the box's left edge at column 52,
        // under its corner.
        case 53:
            return "2                           %s    │                      │ %s"_cp437;
        case 54:
            return "3                                                   └──────────────────────┘ %s"_cp437;
        case 55:
            return "                                                                             %s"_cp437;
        case 56:
            return "════════════════════════════════════════════════════════════════════════════ %s"_cp437;
        case 57:
            return "%s"_cp437;
        default:
            return nullptr;
    }
}

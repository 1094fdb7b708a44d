// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/sheet_labels.h"

#include "common/cp437.h"

const char* const sheet_attribute_labels[ATTRIBUTE_COUNT] = {
    "Fuerza",     "Destreza",         "Resistencia",  "Carisma", "Manipulación"_cp437,
    "Apariencia", "Percepción"_cp437, "Inteligencia", "Astucia",
};

const char* const sheet_ability_labels[ABILITY_COUNT] = {
    // Talentos
    "Actuar",
    "Alerta",
    "Atléticas"_cp437,
    "Callejero",
    "Esquivar",
    "Empatía"_cp437,
    "Intimidación"_cp437,
    "Liderazgo",
    "Pelea",
    "Subterfugio",
    // Técnicas
    "Arma Blanca",
    "Conducir",
    "Armas de Fuego",
    "Etiqueta",
    "Música"_cp437,
    "Reparaciones",
    "Seguridad",
    "Sigilo",
    "Supervivencia",
    "Trato con animales",
    // Conocimientos
    "Burocracia",
    "Ciencias",
    "Finanzas",
    "Informática"_cp437,
    "Investigación"_cp437,
    "Leyes",
    "Lingüística"_cp437,
    "Medicina",
    "Ocultismo",
    "Política"_cp437,
};

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the files of the full player session byte for byte.

   check_session.py GAME_DIR TOREADOR_SAVE
The expected bytes are built here from the save-file layout and the sheet's lines, for the
characters the session made. Only the blood pool is rolled by the program: it is read from
the file and checked to lie in 1..10.
"""
import os
import sys


def save_file(label, texts, values):
    header = b"PJ-NOCTILA\x1a" + label.encode("cp437") + b"\0"
    header += b"\0" * (25 - len(header))
    body = b""
    for text, size in zip(texts, (22, 22, 22, 22, 14, 14, 14)):
        raw = text.encode("cp437")
        body += raw + b"\0" * (size - len(raw))
    block = bytes(v & 0xFF for v in values)
    block += b"\xfa" * (514 - len(block))
    return header + body + block


def values(nature, demeanor, generation, clan, attributes, abilities, disciplines,
           backgrounds, virtues, humanity, willpower, blood, priorities, freebies):
    return ([nature, demeanor, generation, clan] + attributes + abilities + disciplines +
            backgrounds + virtues + [humanity, willpower, blood, 0, 0] + priorities +
            [0] * 9 + [freebies])


def abilities(cells):
    a = [0] * 30
    for index, value in cells.items():
        a[index] = value
    return a


def check_save(path, label, texts, make_values):
    data = open(path, "rb").read()
    if len(data) != 669:
        return f"{path}: {len(data)} bytes"
    blood = data[155 + 68]
    if not 1 <= blood <= 10:
        return f"{path}: blood pool {blood}"
    expected = save_file(label, texts, make_values(blood))
    if data != expected:
        at = next(i for i in range(669) if data[i] != expected[i])
        return f"{path}: byte {at} is {data[at]}, expected {expected[at]}"
    return None


def main():
    game, toreador = sys.argv[1], sys.argv[2]
    problems = []
    nosferatu = lambda blood: values(
        2, 5, 11, 3, [5, 5, 3, 5, 2, 0, 4, 1, 1],
        abilities({0: 3, 1: 3, 2: 3, 3: 3, 4: 1, 10: 3, 11: 3, 12: 3, 20: 3, 21: 2}),
        [1, 0, 0, 0, 0, 1, 1, 0, 0, 0], [2, 1, 0, 0, 2, 0, 0, 0, 0, 0], [3, 3, 4], 6, 4, blood,
        [0, 1, 0, 1], 0)
    problems.append(check_save(os.path.join(game, "pj001.dat"), "Nosferatu",
                               ["Nadine", "Cloacas", "Madrid", "Espia", "1901", "1930", "29"],
                               nosferatu))
    problems.append(check_save(toreador, "Toreador", ["Marco", "", "", "", "", "", ""],
                               lambda blood: values(
        1, 0, 13, 4, [4, 4, 1, 5, 4, 1, 5, 2, 1],
        abilities({0: 3, 1: 2, 10: 3, 11: 3, 12: 3, 13: 3, 14: 1, 20: 3, 21: 3, 22: 3}),
        [0, 1, 1, 0, 0, 0, 0, 1, 0, 0], [0, 0, 2, 1, 0, 0, 0, 0, 2, 0], [4, 3, 3], 7, 3, blood,
        [1, 2, 1, 2], 0)))
    if os.path.exists(os.path.join(game, "pj002.dat")):
        problems.append("pj002.dat was not deleted")

    sheet = open(os.path.join(game, "hoja.txt"), "rb").read()
    if not sheet.startswith(b"\r") or not sheet.endswith(b"\r\n"):
        problems.append("the sheet's first or last bytes")
    lines = sheet[1:].split(b"\r\n")[:-1]
    if len(lines) != 57:
        problems.append(f"the sheet has {len(lines)} lines")
    else:
        expected = {
            3: "Nombre: Nadine".ljust(38) + "Crónica: Madrid",
            4: "Clan: Nosferatu".ljust(38) + "Generación: 11º",
            5: "Naturaleza: Bravo".ljust(38) + "Conducta: Conformista",
            6: "Refugio: Cloacas".ljust(38) + "Concepto: Espia",
            7: "Edad nac.: 1901".ljust(24) + "El Abrazo: 1930".ljust(24) + "Edad aparente: 29",
            12: "Fuerza ___________ *****  Carisma __________ *****  Percepción _______ ****o ",
            14: "Resistencia ______ ***oo  Apariencia _______ ooooo  Astucia __________ *oooo ",
            19: "Actuar ___________ ***oo  Arma Blanca ______ ***oo  Burocracia _______ ***oo ",
            33: "Animalismo _______ *oooo  Aliados __________ **ooo  Conciencia _______ ***oo ",
            34: "Ofuscación _______ *oooo  Contactos ________ *oooo",
            35: "Potencia _________ *oooo  Generación _______ **ooo  Auto control _____ ***oo ",
        }
        for number, text in expected.items():
            got = lines[number - 1].decode("cp437")
            if got != text:
                problems.append(f"sheet line {number}: {got!r}")
    problems = [p for p in problems if p]
    for p in problems:
        print("check_session:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

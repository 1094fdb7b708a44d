// SPDX-License-Identifier: GPL-3.0-or-later
#include "hoja/messages.h"

#include "hoja/hoja.h"

#include <cerrno>
#include <cstdio>

namespace {

struct Row {
    HojaText id;
    const char* text;
};

constexpr Row TEXTS[] = {
    {TEXT_HELP,
     "Uso: noctila-hoja [OPCIONES] [FICHERO...]\n"
     "Escribe la hoja de personaje de cada fichero de partida de Noctila (pj001.dat ...\n"
     "pj020.dat, en cualquier mezcla de mayúsculas y minúsculas; también los del DOS).\n"
     "Sin FICHERO, toma todas las ranuras de la carpeta, en orden de ranura; con «-»\n"
     "como FICHERO, lee la partida de la entrada estándar.\n"
     "\n"
     "Formatos (uno solo):\n"
     "  -t, --texto         la hoja de 57 líneas en UTF-8 (por omisión)\n"
     "  -d, --dos           los mismos bytes que la opción \"Fichero\" del programa\n"
     "                      (página de códigos 437, fin de línea CR LF)\n"
     "  -p, --pdf           un PDF con una hoja diseñada por personaje; necesita -o\n"
     "                      o una tubería (nunca va a la terminal)\n"
     "  -j, --json          un objeto JSON por personaje; una lista si hay varios\n"
     "\n"
     "Opciones:\n"
     "  -o, --salida=FICHERO  escribe en FICHERO en vez de en la salida estándar;\n"
     "                        un fichero que ya existe se sustituye solo cuando el nuevo\n"
     "                        está completo; una tubería, una terminal o un dispositivo\n"
     "                        reciben la salida tal cual, también /dev/stdout; no puede\n"
     "                        ser un fichero que se lee ni una partida o un recurso de\n"
     "                        Noctila\n"
     "  -c, --carpeta=DIR     lee las partidas de DIR en vez de la carpeta actual;\n"
     "                        la del juego instalado es $XDG_DATA_HOME/noctila\n"
     "                        (si no, ~/.local/share/noctila)\n"
     "      --papel=PAPEL     a4 (por omisión) o carta, para --pdf\n"
     "      --estilo=ESTILO   hoja (por omisión: la hoja diseñada) o texto (las 57\n"
     "                        líneas en letra de ancho fijo), para --pdf\n"
     "  -h, --ayuda, --help   muestra esta ayuda y termina\n"
     "  -V, --version         muestra la versión y termina\n"
     "\n"
     "Ejemplos:\n"
     "  noctila-hoja --carpeta ~/.local/share/noctila --pdf -o mesa.pdf\n"
     "  noctila-hoja pj003.dat | less\n"
     "  noctila-hoja --json PJ001.DAT PJ002.DAT > grupo.json\n"
     "\n"
     "Estado de salida: 0 si todo fue bien, 1 si algún fichero no pudo leerse o\n"
     "escribirse, 2 si una opción es incorrecta.\n"},
    {TEXT_VERSION, "%s (Noctila) %s"},
    {TEXT_TRY_HELP, "Pruebe «noctila-hoja --ayuda» para más información."},
    {TEXT_ONE_FORMAT, "elija un solo formato: --texto, --dos, --pdf o --json"},
    {TEXT_EMPTY_OUTPUT,
     "la salida no puede ser un nombre vacío (use «-o -» para la salida estándar)"},
    {TEXT_UNKNOWN_PAPER, "papel desconocido «%s»: a4 o carta"},
    {TEXT_UNKNOWN_STYLE, "estilo desconocido «%s»: hoja o texto"},
    {TEXT_MISSING_VALUE, "a la opción «%s» le falta su valor"},
    {TEXT_TAKES_NO_VALUE, "la opción «%s» no lleva valor"},
    {TEXT_UNKNOWN_OPTION, "opción desconocida «%s»"},
    {TEXT_PDF_TO_TERMINAL, "un PDF no se escribe en la terminal: use -o FICHERO.pdf"},
    {TEXT_NO_CURRENT_FOLDER, "no se sabe cuál es la carpeta actual"},
    {TEXT_CANNOT_OPEN_FOLDER, "%s: no se puede abrir la carpeta (%s)"},
    {TEXT_NO_SLOTS, "no hay ficheros de partida (pj001.dat ... pj020.dat) en %s"},
    {TEXT_THE_CURRENT_FOLDER, "la carpeta actual"},
    {TEXT_FILE_PROBLEM, "%s: %s"},
    {TEXT_SAVE_MISSING, "no existe"},
    {TEXT_SAVE_UNREADABLE, "no se puede leer"},
    {TEXT_SAVE_OUT_OF_RANGE, "tiene valores fuera de rango"},
    {TEXT_SAVE_EMPTY, "está vacío"},
    {TEXT_SAVE_FOREIGN, "no es un fichero de personaje"},
    {TEXT_SAVE_SHORT, "está incompleto"},
    {TEXT_SAVE_LONG, "es más largo que un fichero de personaje"},
    {TEXT_CANNOT_WRITE, "%s: no se puede escribir (%s)"},
    {TEXT_CANNOT_WRITE_STDOUT, "no se puede escribir en la salida estándar (%s)"},
    {TEXT_PDF_ONTO_TERMINAL, "%s: un PDF no se escribe en la terminal"},
    {TEXT_IS_AN_INPUT, "es uno de los ficheros que se leen"},
    {TEXT_IS_OWN_FILE, "es el nombre de un fichero de Noctila: una partida o un recurso"},
    {TEXT_DANGLING_LINK, "el enlace no lleva a ningún fichero"},
    {TEXT_PDF_FAILED, "no se pudo crear el PDF: %s"},
    {TEXT_NO_FOLDER, "la carpeta no existe"},
    {TEXT_PERMISSION, "permiso denegado"},
    {TEXT_NO_SPACE, "no queda espacio en el disco"},
    {TEXT_TOO_BIG, "el fichero es demasiado grande"},
    {TEXT_IS_A_FOLDER, "es una carpeta"},
    {TEXT_LINK_LOOP, "los enlaces dan vueltas"},
    {TEXT_PIPE_CLOSED, "la tubería está cerrada"},
    {TEXT_DESCRIPTOR_CLOSED, "ese descriptor no está abierto"},
    {TEXT_WRITE_ERROR, "error de escritura"},
    {TEXT_PDF_TITLE, "Hojas de personaje"},
    {TEXT_PDF_SUBJECT, "Hoja de personaje de Noctila"},
    {TEXT_PDF_AUTHOR, "Noctila"},
    {TEXT_UNNAMED, "(sin nombre)"},
    {TEXT_STANDARD_INPUT, "(entrada estándar)"},
};

// Each text in the row of its name, so the table cannot drift from the list of names.
constexpr bool in_order() {
    int i = 0;
    for (const Row& row : TEXTS) {
        if (row.id != i++) return false;
    }
    return i == TEXT_COUNT;
}
static_assert(in_order(), "one row per text, in the order of HojaText");

}  // namespace

const char* hoja_text(HojaText id) {
    return id >= 0 && id < TEXT_COUNT ? TEXTS[id].text : "";
}

std::string hoja_message(HojaText id, std::initializer_list<std::string> args) {
    std::string text = hoja_text(id), out;
    const std::string* arg = args.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%s") == 0 && arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

const char* failure_reason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return hoja_text(TEXT_NO_FOLDER);
        case EACCES:
        case EPERM:
        case EROFS:
            return hoja_text(TEXT_PERMISSION);
        case ENOSPC:
        case EDQUOT:
            return hoja_text(TEXT_NO_SPACE);
        case EFBIG:
            return hoja_text(TEXT_TOO_BIG);
        case EISDIR:
            return hoja_text(TEXT_IS_A_FOLDER);
        case ELOOP:
            return hoja_text(TEXT_LINK_LOOP);
        case EPIPE:
            return hoja_text(TEXT_PIPE_CLOSED);
        case EBADF:
            return hoja_text(TEXT_DESCRIPTOR_CLOSED);
        default:
            return hoja_text(TEXT_WRITE_ERROR);
    }
}

const char* save_file_problem(SaveFileStatus status) {
    switch (status) {
        case SAVE_FILE_OK:
            return nullptr;
        case SAVE_FILE_MISSING:
            return hoja_text(TEXT_SAVE_MISSING);
        case SAVE_FILE_UNREADABLE:
            return hoja_text(TEXT_SAVE_UNREADABLE);
        case SAVE_FILE_OUT_OF_RANGE:
            return hoja_text(TEXT_SAVE_OUT_OF_RANGE);
        case SAVE_FILE_EMPTY:
            return hoja_text(TEXT_SAVE_EMPTY);
        case SAVE_FILE_FOREIGN:
            return hoja_text(TEXT_SAVE_FOREIGN);
        case SAVE_FILE_SHORT:
            return hoja_text(TEXT_SAVE_SHORT);
        case SAVE_FILE_LONG:
            return hoja_text(TEXT_SAVE_LONG);
    }
    return hoja_text(TEXT_SAVE_UNREADABLE);
}

void say(const std::string& message) {
    std::fprintf(stderr, "noctila-hoja: %s\n", message.c_str());
}

int usage_error(const std::string& message) {
    say(message);
    std::fprintf(stderr, "%s\n", hoja_text(TEXT_TRY_HELP));
    return 2;
}

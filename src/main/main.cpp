// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstring>

#include "common/cp437.h"
#include "common/version.h"
#include "host/system.h"
#include "shell/main_menu.h"

namespace {

// Turns the command line into either an exit status or a running game. The process is set up
// first, then the options are judged: a status of 0 or more ends the program at once, and -1 lets
// main pass the speech choice on and enter the menu. The help and version texts are held in cp437,
// so they go out through system_write_text and not straight to the stream.
const char* const HELP_TEXT =
    "Uso: noctila [opción]\n"
    "Crea personajes para un juego de rol de terror gótico, página a página y según\n"
    "sus reglas de creación; los guarda y escribe su hoja en la impresora o en un\n"
    "fichero.\n"
    "\n"
    "  --voz          habla: dice cada página, cada control y cada cambio por el\n"
    "                 servicio de voz del escritorio (speech-dispatcher)\n"
    "  -h, --help     muestra esta ayuda y termina\n"
    "  -V, --version  muestra la versión y termina\n"
    "\n"
    "Sin opciones abre la ventana del programa, que lee y escribe en la carpeta\n"
    "donde se ejecuta. La orden noctila instalada lo ejecuta en la carpeta de juego\n"
    "del jugador, $XDG_DATA_HOME/noctila (o ~/.local/share/noctila).\n"
    "\n"
    "La voz se enciende también con NOCTILA_VOZ=1, o sola cuando el escritorio tiene\n"
    "un lector de pantalla en marcha (NOCTILA_VOZ=0 la apaga). Con la voz, F2 repite\n"
    "lo último dicho y F3 lee la pantalla entera.\n"
    "Más información: man 6 noctila.\n"_cp437;

const char* const VERSION_TEXT =
    "Noctila " NOCTILA_VERSION
    "\n"
    "(c) 2026 El equipo de Noctila.\n"
    "Licencia GPLv3+: GNU GPL versión 3 o posterior <https://gnu.org/licenses/gpl.html>.\n"
    "Esto es software libre: puedes modificarlo y redistribuirlo.\n"
    "No hay ninguna garantía, en la medida en que lo permita la ley.\n"_cp437;

// --help and --version are answered without a window or a file touched; --voz starts the
// game speaking; anything else on the command line is an error (status 2), as GNU programs
// do. -1: start the game.
int answer_options(int argc, char** argv, int* speak) {
    *speak = 0;
    if (argc < 2) return -1;
    if (argc == 2 && std::strcmp(argv[1], "--voz") == 0) {
        *speak = 1;
        return -1;
    }
    const char* arg = argv[1];
    bool help = std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0;
    bool version = std::strcmp(arg, "-V") == 0 || std::strcmp(arg, "--version") == 0;
    bool voz = std::strcmp(arg, "--voz") == 0;
    if (argc > 2 || (!help && !version)) {
        // The message names the first argument that does not fit. With "--help foo" the first is
        // known, so "foo" is blamed; with "foo bar" it stays "foo". "--voz --help" blames
        // "--help", since no two options combine.
        if (argc > 2 && (help || version || voz)) arg = argv[2];
        system_write_text(stderr, arg[0] == '-' ? "noctila: opción no válida: «"_cp437
                                                : "noctila: argumento no admitido: «"_cp437);
        std::fputs(arg, stderr);  // as typed, in the terminal's own characters
        system_write_text(stderr, "»\nPruebe «noctila --help» para más información.\n"_cp437);
        return 2;
    }
    // Only a lone help or version option gets this far, so "not help" can only mean version.
    system_write_text(stdout, help ? HELP_TEXT : VERSION_TEXT);
    // Buffered text may fail to reach its destination only when flushed, so a full disk gives
    // status 1 here instead of a false success.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    system_set_up_process();
    int speak = 0;
    int status = answer_options(argc, argv, &speak);
    if (status >= 0) return status;
    // Stored before the menu starts, because main_menu takes no argument that could carry the
    // choice.
    speech_asked = static_cast<int16_t>(speak);
    main_menu();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstring>

#include "host/system.h"
#include "shell/main_menu.h"
#include "texts/texts.h"

namespace {

const char* const HELP_TEXT = tr(TEXT_HELP);
const char* const VERSION_TEXT = tr(TEXT_VERSION);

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
        if (argc > 2 && (help || version || voz)) arg = argv[2];
        system_write_text(stderr,
                          arg[0] == '-' ? tr(TEXT_OPTION_INVALID) : tr(TEXT_OPTION_UNEXPECTED));
        std::fputs(arg, stderr);  // as typed, in the terminal's own characters
        system_write_text(stderr, tr(TEXT_OPTION_TRY_HELP));
        return 2;
    }
    system_write_text(stdout, help ? HELP_TEXT : VERSION_TEXT);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The command's options, read with getopt_long and refused in Spanish.
#include <getopt.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "hoja/cli.h"
#include "hoja/messages.h"
#include "host/system.h"

namespace {

enum { PAPER = 1000, STYLE };

const option LONG[] = {
    {"texto", no_argument, nullptr, 't'},
    {"dos", no_argument, nullptr, 'd'},
    {"pdf", no_argument, nullptr, 'p'},
    {"json", no_argument, nullptr, 'j'},
    {"lectura", no_argument, nullptr, 'l'},
    {"salida", required_argument, nullptr, 'o'},
    {"carpeta", required_argument, nullptr, 'c'},
    {"papel", required_argument, nullptr, PAPER},
    {"estilo", required_argument, nullptr, STYLE},
    {"ayuda", no_argument, nullptr, 'h'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The value of the long option `arg` ("--texto=x", or a shortening such as "--sal") names,
// or 0 when it names none.
int long_option_of(const char* arg) {
    if (std::strncmp(arg, "--", 2) != 0) return 0;
    std::string name = arg + 2;
    name = name.substr(0, name.find('='));
    for (const option* o = LONG; o->name != nullptr && !name.empty(); ++o) {
        if (std::string(o->name).rfind(name, 0) == 0) return o->val;
    }
    return 0;
}

// The option getopt_long has just refused, as the user wrote it. A letter is named by
// itself, as it may stand inside a group ("-xt", "-tx"), where getopt has not yet moved
// on from the argument before it; a long option up to its '='.
std::string option_named(char** argv) {
    const char* arg = argv[optind - 1];
    bool long_one = std::strncmp(arg, "--", 2) == 0;
    if (optopt != 0 && !(long_one && long_option_of(arg) == optopt)) {
        return std::string("-") + static_cast<char>(optopt);
    }
    std::string name = arg;
    return name.substr(0, name.find('='));
}

int print_and_end(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// One format option: -1 to go on, else the status of a second, different one.
int take_format(int letter, HojaOptions* o) {
    HojaFormat f = letter == 't'   ? FORMAT_TEXT
                   : letter == 'd' ? FORMAT_DOS
                   : letter == 'p' ? FORMAT_PDF
                   : letter == 'l' ? FORMAT_READING
                                   : FORMAT_JSON;
    if (o->format_given && o->format != f) return usage_error(hoja_text(TEXT_HOJA_ONE_FORMAT));
    o->format = f;
    o->format_given = true;
    return -1;
}

// --papel and --estilo: -1 to go on, else the status of a value neither names.
int take_choice(int which, const char* value, HojaOptions* o) {
    bool paper = which == PAPER;
    const char* first = paper ? "a4" : "hoja";
    const char* second = paper ? "carta" : "texto";
    bool is_first = strcasecmp(value, first) == 0;
    if (!is_first && strcasecmp(value, second) != 0) {
        return usage_error(
            hoja_message(paper ? TEXT_HOJA_UNKNOWN_PAPER : TEXT_HOJA_UNKNOWN_STYLE, {value}));
    }
    if (paper) {
        o->paper = is_first ? PAPER_A4 : PAPER_LETTER;
    } else {
        o->style = is_first ? STYLE_SHEET : STYLE_TEXT;
    }
    return -1;
}

// What getopt_long returned: -1 to go on, else the exit status.
int take_option(int c, char** argv, HojaOptions* o) {
    switch (c) {
        case 't':
        case 'd':
        case 'p':
        case 'j':
        case 'l':
            return take_format(c, o);
        case 'o':
            // An empty name is a mistake (an unset variable), not a request for standard
            // output, which is "-".
            if (optarg[0] == 0) return usage_error(hoja_text(TEXT_HOJA_EMPTY_OUTPUT));
            o->output = optarg;
            return -1;
        case 'c':
            o->folder = optarg;
            return -1;
        case PAPER:
        case STYLE:
            return take_choice(c, optarg, o);
        case 'h':
            return print_and_end(hoja_text(TEXT_HOJA_HELP));
        case 'V':
            return print_and_end(hoja_message(TEXT_HOJA_VERSION, {"noctila-hoja", hoja_version()}) +
                                 "\n");
        case ':':
            return usage_error(hoja_message(TEXT_HOJA_MISSING_VALUE, {option_named(argv)}));
        default:
            if (optopt != 0 && long_option_of(argv[optind - 1]) == optopt) {
                return usage_error(hoja_message(TEXT_HOJA_TAKES_NO_VALUE, {option_named(argv)}));
            }
            return usage_error(hoja_message(TEXT_HOJA_UNKNOWN_OPTION, {option_named(argv)}));
    }
}

}  // namespace

bool output_is_stdout(const HojaOptions& o) {
    return o.output.empty() || o.output == "-";
}

int parse_options(int argc, char** argv, HojaOptions* o) {
    opterr = 0;  // our own messages, in Spanish
    optind = 1;
    int c;
    while ((c = getopt_long(argc, argv, ":tdpjlo:c:hV", LONG, nullptr)) != -1) {
        int status = take_option(c, argv, o);
        if (status >= 0) return status;
    }
    for (int i = optind; i < argc; ++i)
        o->files.push_back(argv[i]);
    if (o->format == FORMAT_PDF && output_is_stdout(*o) && system_is_terminal(stdout)) {
        return usage_error(hoja_text(TEXT_HOJA_PDF_TO_TERMINAL));
    }
    return -1;
}

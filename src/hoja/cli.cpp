// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: options, the files to read, messages and the exit status.
#include <getopt.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formats/own_file_check.h"
#include "hoja/hoja.h"
#include "host/system.h"

namespace {

const char* const PROGRAM = "noctila-hoja";

const char* const HELP =
    "Uso: noctila-hoja [OPCIONES] [FICHERO...]\n"
    "Escribe la hoja de personaje de cada fichero de partida de Noctila (pj001.dat ...\n"
    "pj020.dat, en cualquier mezcla de mayúsculas y minúsculas; también los del DOS).\n"
    "Sin FICHERO, toma todas las ranuras de la carpeta, en orden de ranura.\n"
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
    "escribirse, 2 si una opción es incorrecta.\n";

struct Options {
    HojaFormat format = FORMAT_TEXT;
    bool format_given = false;
    HojaPaper paper = PAPER_A4;
    HojaStyle style = STYLE_SHEET;
    std::string output;  // "" or "-": standard output
    std::string folder;
    std::vector<std::string> files;
};

void say(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, message.c_str());
}

int usage_error(const std::string& message) {
    say(message);
    std::fprintf(stderr, "Pruebe «%s --ayuda» para más información.\n", PROGRAM);
    return 2;
}

// A short Spanish reason for a failed write or open.
const char* reason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "la carpeta no existe";
        case EACCES:
        case EPERM:
        case EROFS:
            return "permiso denegado";
        case ENOSPC:
        case EDQUOT:
            return "no queda espacio en el disco";
        case EFBIG:
            return "el fichero es demasiado grande";
        case EISDIR:
            return "es una carpeta";
        case ELOOP:
            return "los enlaces dan vueltas";
        case EPIPE:
            return "la tubería está cerrada";
        case EBADF:
            return "ese descriptor no está abierto";
        default:
            return "error de escritura";
    }
}

// The value of the long option `arg` ("--texto=x", or a shortening such as "--sal") names,
// or 0 when it names none.
int long_option_of(const char* arg, const option* table) {
    if (std::strncmp(arg, "--", 2) != 0) return 0;
    std::string name = arg + 2;
    name = name.substr(0, name.find('='));
    for (const option* o = table; o->name != nullptr && !name.empty(); ++o) {
        if (std::string(o->name).rfind(name, 0) == 0) return o->val;
    }
    return 0;
}

// The option getopt_long has just refused, as the user wrote it. A letter is named by
// itself, as it may stand inside a group ("-xt", "-tx"), where getopt has not yet moved
// on from the argument before it; a long option up to its '='.
std::string option_named(char** argv, const option* table) {
    const char* arg = argv[optind - 1];
    bool long_one = std::strncmp(arg, "--", 2) == 0;
    if (optopt != 0 && !(long_one && long_option_of(arg, table) == optopt)) {
        return std::string("-") + static_cast<char>(optopt);
    }
    std::string name = arg;
    return name.substr(0, name.find('='));
}

// Reads the options into `o`: -1 to go on, else the exit status.
int parse(int argc, char** argv, Options* o) {
    enum { PAPER = 1000, STYLE };
    static const option LONG[] = {
        {"texto", no_argument, nullptr, 't'},         {"dos", no_argument, nullptr, 'd'},
        {"pdf", no_argument, nullptr, 'p'},           {"json", no_argument, nullptr, 'j'},
        {"salida", required_argument, nullptr, 'o'},  {"carpeta", required_argument, nullptr, 'c'},
        {"papel", required_argument, nullptr, PAPER}, {"estilo", required_argument, nullptr, STYLE},
        {"ayuda", no_argument, nullptr, 'h'},         {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},       {nullptr, 0, nullptr, 0},
    };
    opterr = 0;  // our own messages, in Spanish
    optind = 1;
    int c;
    while ((c = getopt_long(argc, argv, ":tdpjo:c:hV", LONG, nullptr)) != -1) {
        HojaFormat f = FORMAT_TEXT;
        switch (c) {
            case 't':
            case 'd':
            case 'p':
            case 'j':
                f = c == 't'   ? FORMAT_TEXT
                    : c == 'd' ? FORMAT_DOS
                    : c == 'p' ? FORMAT_PDF
                               : FORMAT_JSON;
                if (o->format_given && o->format != f) {
                    return usage_error("elija un solo formato: --texto, --dos, --pdf o --json");
                }
                o->format = f;
                o->format_given = true;
                break;
            case 'o':
                // An empty name is a mistake (an unset variable), not a request for standard
                // output, which is "-".
                if (optarg[0] == 0) {
                    return usage_error(
                        "la salida no puede ser un nombre vacío (use «-o -» para "
                        "la salida estándar)");
                }
                o->output = optarg;
                break;
            case 'c':
                o->folder = optarg;
                break;
            case PAPER:
                if (strcasecmp(optarg, "a4") == 0) {
                    o->paper = PAPER_A4;
                } else if (strcasecmp(optarg, "carta") == 0) {
                    o->paper = PAPER_LETTER;
                } else {
                    return usage_error(std::string("papel desconocido «") + optarg +
                                       "»: a4 o carta");
                }
                break;
            case STYLE:
                if (strcasecmp(optarg, "hoja") == 0) {
                    o->style = STYLE_SHEET;
                } else if (strcasecmp(optarg, "texto") == 0) {
                    o->style = STYLE_TEXT;
                } else {
                    return usage_error(std::string("estilo desconocido «") + optarg +
                                       "»: hoja o texto");
                }
                break;
            case 'h':
                std::fputs(HELP, stdout);
                return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
            case 'V':
                std::printf("%s (Noctila) %s\n", PROGRAM, hoja_version());
                return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
            case ':':
                return usage_error("a la opción «" + option_named(argv, LONG) +
                                   "» le falta su valor");
            default:
                if (optopt != 0 && long_option_of(argv[optind - 1], LONG) == optopt) {
                    return usage_error("la opción «" + option_named(argv, LONG) +
                                       "» no lleva valor");
                }
                return usage_error("opción desconocida «" + option_named(argv, LONG) + "»");
        }
    }
    for (int i = optind; i < argc; ++i)
        o->files.push_back(argv[i]);
    bool to_stdout = o->output.empty() || o->output == "-";
    if (o->format == FORMAT_PDF && to_stdout && isatty(STDOUT_FILENO)) {
        return usage_error("un PDF no se escribe en la terminal: use -o FICHERO.pdf");
    }
    return -1;
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Why `path` must not be the output: it is one of the files read, or one of the program's
// own files of its folder (by name, or the file a link leads to), which the program itself
// refuses as a sheet's name. nullptr when it may be.
const char* refused_output(const std::string& path, const std::vector<std::string>& inputs) {
    for (const std::string& f : inputs) {
        if (system_same_file(path.c_str(), dos_path_name(f.c_str()).c_str())) {
            return "es uno de los ficheros que se leen";
        }
    }
    const char* own = "es el nombre de un fichero de Noctila: una partida o un recurso";
    if (system_descriptor_named(path.c_str()) < 0 &&
        is_own_file_of(path.c_str(), folder_of(path).c_str())) {
        return own;
    }
    // The file that would be written: a link's target, or the descriptor's file.
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr &&
        is_own_file_of(resolved, folder_of(resolved).c_str())) {
        return own;
    }
    return nullptr;
}

// Whether standard output is one of the files read, as in `noctila-hoja pj001.dat >>
// pj001.dat`: the page would be added to the save.
bool stdout_is_an_input(const std::vector<std::string>& inputs) {
    struct stat out;
    if (fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode)) return false;
    for (const std::string& f : inputs) {
        struct stat in;
        if (stat(dos_path_name(f.c_str()).c_str(), &in) == 0 && in.st_dev == out.st_dev &&
            in.st_ino == out.st_ino) {
            return true;
        }
    }
    return false;
}

// Writes everything to standard output: 0, or -1 with errno.
int write_stdout(const std::string& bytes) {
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    ok = std::fflush(stdout) == 0 && ok;
    if (!ok && errno == 0) errno = EIO;
    return ok ? 0 : -1;
}

// Writes everything to the file, pipe, terminal or device `path` names, through the
// program's own writer: a regular file is replaced only by a complete one. 0, or -1 when
// it failed (and was said).
int write_output(const std::string& path, HojaFormat format, const std::string& bytes) {
    ReplacedFile out;
    if (replace_begin(path.c_str(), &out, REPLACE_OR_STREAM) != 0) {
        int error = errno;
        struct stat st;
        // A name that exists but leads to nothing is a link to nowhere, not a missing folder.
        bool dangling = error == ENOENT && lstat(path.c_str(), &st) == 0;
        say(path + ": no se puede escribir (" +
            (dangling ? "el enlace no lleva a ningún fichero" : reason(error)) + ")");
        return -1;
    }
    if (format == FORMAT_PDF && out.kind == REPLACE_AS_STREAM && isatty(fileno(out.file))) {
        replace_abort(&out);
        say(path + ": un PDF no se escribe en la terminal");
        return -1;
    }
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.file) == bytes.size();
    int error = errno;
    if (!written) {
        replace_abort(&out);
    } else if (replace_commit(&out) != 0) {
        error = errno;
        written = false;
    }
    if (!written) say(path + ": no se puede escribir (" + reason(error) + ")");
    return written ? 0 : -1;
}

}  // namespace

const char* hoja_version() {
    return NOCTILA_HOJA_VERSION;
}

int hoja_main(int argc, char** argv) {
    // A reader that went away is a failed write to report, not a signal that kills us.
    system_set_up_process();
    Options o;
    int status = parse(argc, argv, &o);
    if (status >= 0) return status;

    bool to_stdout = o.output.empty() || o.output == "-";
    if (!to_stdout && o.output[0] != '/' && !o.folder.empty()) {
        // -o names a file of the folder we were started in, not of --carpeta.
        char here[4096];
        if (getcwd(here, sizeof here) == nullptr) {
            say("no se sabe cuál es la carpeta actual");
            return 1;
        }
        o.output = std::string(here) + "/" + o.output;
    }
    if (!o.folder.empty() && chdir(o.folder.c_str()) != 0) {
        say(o.folder + ": no se puede abrir la carpeta (" + reason(errno) + ")");
        return 1;
    }

    bool named = !o.files.empty();
    std::vector<std::string> files = named ? o.files : slot_files_here();
    if (files.empty()) {
        say("no hay ficheros de partida (pj001.dat ... pj020.dat) en " +
            (o.folder.empty() ? std::string("la carpeta actual") : o.folder));
        return 1;
    }
    if (to_stdout && stdout_is_an_input(files)) {
        say("no se puede escribir en la salida estándar (es uno de los ficheros que se leen)");
        return 1;
    }
    if (!to_stdout) {
        const char* refused = refused_output(o.output, files);
        if (refused != nullptr) {
            say(o.output + ": no se puede escribir (" + refused + ")");
            return 1;
        }
    }

    int result = 0;
    std::vector<HojaEntry> entries;
    for (const std::string& f : files) {
        HojaEntry e;
        SaveFileStatus s = read_entry(f.c_str(), &e);
        if (s != SAVE_FILE_OK) {
            say(f + ": " + save_file_problem(s));
            result = 1;
            continue;
        }
        entries.push_back(e);
    }
    if (entries.empty()) return 1;  // nothing to write: an old output file stays as it was

    std::string bytes;
    switch (o.format) {
        case FORMAT_TEXT:
            bytes = export_text(entries);
            break;
        case FORMAT_DOS:
            bytes = export_dos(entries);
            break;
        case FORMAT_JSON:
            bytes = export_json(entries, !(named && files.size() == 1));
            break;
        case FORMAT_PDF: {
            std::string error;
            int made = export_pdf(entries, o.paper, o.style, &bytes, &error);
            if (made != 0) {
                say(error);
                return 1;
            }
            break;
        }
    }
    if (to_stdout) {
        if (write_stdout(bytes) != 0) {
            say(std::string("no se puede escribir en la salida estándar (") + reason(errno) + ")");
            return 1;
        }
    } else if (write_output(o.output, o.format, bytes) != 0) {
        return 1;
    }
    return result;
}

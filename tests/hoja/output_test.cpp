// SPDX-License-Identifier: GPL-3.0-or-later
// noctila-hoja's output and input as a user meets them: -o naming links, FIFOs, terminals,
// write-protected files and files in folders that take no new file; save files named by
// paths in any letter case; foreign files; texts holding control bytes; the descriptors a
// careless caller left closed; the options it refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "formats/save_file.h"
#include "hoja/hoja.h"
#include "host/system.h"
#include "model/catalogue.h"
#include "model/character.h"
#include "support/test_folder.h"

namespace {

constexpr uid_t NOBODY = 65534;

struct CommandResult {
    int status = -1;
    std::string out, err;
};

struct How {
    bool as_nobody = false;          // as the user "nobody" when we are root (else as ourselves)
    long file_size_limit = -1;       // writes past it fail, as on a full disk
    bool close_standard = false;     // descriptors 0, 1 and 2 closed, as a careless caller may
    const char* appended = nullptr;  // standard output: a file holding this, open to append
};

// noctila-hoja with `args` in `cwd`; its standard output and error read back.
// The program as "nobody" may run it: a copy in a folder of its own that everyone may read,
// as the build folder may sit in a clone nobody else may enter (mktemp -d makes it 0700).
const char* program_for_nobody() {
    static TempFolder folder;
    static std::string copy;
    if (copy.empty()) {
        chmod(folder.path.c_str(), 0755);
        copy = folder.file("noctila-hoja");
        std::filesystem::copy_file(HOJA_PROGRAM, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        chmod(copy.c_str(), 0755);
    }
    return copy.c_str();
}

CommandResult hoja(const std::vector<std::string>& args, const std::string& cwd, How how = {}) {
    const char* program = how.as_nobody && geteuid() == 0 ? program_for_nobody() : HOJA_PROGRAM;
    TempFolder io;
    std::string out_path = io.file("out"), err_path = io.file("err");
    pid_t pid = fork();
    if (pid == 0) {
        if (how.appended != nullptr) io.write("out", how.appended);
        int out = open(out_path.c_str(),
                       O_WRONLY | O_CREAT | (how.appended != nullptr ? O_APPEND : O_TRUNC), 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(cwd.c_str()) != 0) {
            _exit(99);
        }
        if (how.file_size_limit >= 0) {
            std::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it: the program must cope
            rlimit r{static_cast<rlim_t>(how.file_size_limit),
                     static_cast<rlim_t>(how.file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (how.as_nobody && geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
            _exit(97);
        }
        if (how.close_standard) {
            close(0);
            close(1);
            close(2);
        }
        alarm(20);  // a run that waits for ever (on a FIFO) ends as a signal
        std::vector<std::string> copy = args;
        std::vector<char*> argv = {const_cast<char*>(program)};
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(98);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    CommandResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.out = io.read("out");
    r.err = io.read("err");
    return r;
}

Character named(const char* name) {
    Character c;
    character_defaults(&c);
    std::strncpy(c.name, name, sizeof c.name - 1);
    return c;
}

std::string save_file(const Character& c) {
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, "Mesa", bytes);
    return std::string(reinterpret_cast<char*>(bytes), SAVE_FILE_SIZE);
}

// A folder the user "nobody" may use, holding pj001.dat.
struct Table {
    TempFolder dir;
    Character record = named("Drusila");
    Table() {
        chmod(dir.path.c_str(), 0777);
        dir.write("pj001.dat", save_file(record));
        chmod(dir.file("pj001.dat").c_str(), 0644);
    }
    std::string page() const { return page_text(record); }
};

struct stat stat_of(const std::string& path) {
    struct stat st;
    std::memset(&st, 0, sizeof st);
    lstat(path.c_str(), &st);
    return st;
}

int temp_files_in(const std::string& folder) {
    int n = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder))
        n += e.path().filename().string().rfind(".noctila", 0) == 0;
    return n;
}

// Everything read from `fd` until its other end is closed, on a thread of its own.
struct Reader {
    std::string got;
    std::thread thread;
    explicit Reader(int fd) {
        thread = std::thread([this, fd] {
            char buffer[4096];
            while (true) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, 20000) <= 0) break;  // a safety net, not a measure
                ssize_t n = read(fd, buffer, sizeof buffer);
                if (n <= 0) break;
                got.append(buffer, static_cast<size_t>(n));
            }
        });
    }
    std::string wait() {
        thread.join();
        return got;
    }
};

class Output : public ::testing::Test {
  protected:
    void SetUp() override { load_trait_names(); }
};

// ---- regular files --------------------------------------------------------------------

TEST_F(Output, ALinkedFileIsReplacedAtItsTargetWithItsPermissions) {
    Table t;
    std::filesystem::create_directory(t.dir.file("otra"));
    t.dir.write("otra/real.txt", "la hoja de antes");
    chmod(t.dir.file("otra/real.txt").c_str(), 0640);
    std::filesystem::create_symlink("otra/real.txt", t.dir.file("hoja.txt"));
    CommandResult r = hoja({"-o", "hoja.txt", "pj001.dat"}, t.dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(t.dir.file("hoja.txt")));
    EXPECT_EQ(t.dir.read("otra/real.txt"), t.page());
    EXPECT_EQ(stat_of(t.dir.file("otra/real.txt")).st_mode & 07777, 0640u);
    EXPECT_EQ(temp_files_in(t.dir.path), 0);
}

// What may not be written is refused with its reason and stays as it was. A file with no
// write permission at all is refused to the superuser too, as the program refuses it.
TEST_F(Output, WhatMayNotBeWrittenIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        const char* output;
        const char* reason;
    } cases[] = {
        {"a write-protected file", "protegido.txt", "permiso denegado"},
        {"a link to nowhere", "roto.txt", "el enlace no lleva a ningún fichero"},
        {"a folder", "carpeta", "es una carpeta"},
        {"a missing folder", "no/hoja.txt", "la carpeta no existe"},
    };
    for (const Case& c : cases) {
        for (bool nobody : {false, true}) {
            Table t;
            t.dir.write("protegido.txt", "la hoja de antes");
            chmod(t.dir.file("protegido.txt").c_str(), 0444);
            std::filesystem::create_symlink("nada.txt", t.dir.file("roto.txt"));
            std::filesystem::create_directory(t.dir.file("carpeta"));
            CommandResult r = hoja({"-o", c.output, "pj001.dat"}, t.dir.path, {nobody});
            EXPECT_EQ(r.status, 1) << c.what << nobody;
            EXPECT_EQ(r.err, std::string("noctila-hoja: ") + c.output + ": no se puede escribir (" +
                                 c.reason + ")\n")
                << c.what << nobody;
            EXPECT_EQ(t.dir.read("protegido.txt"), "la hoja de antes") << c.what;
            EXPECT_TRUE(std::filesystem::is_symlink(t.dir.file("roto.txt"))) << c.what;
            EXPECT_FALSE(t.dir.exists("nada.txt")) << c.what;
            EXPECT_EQ(temp_files_in(t.dir.path), 0) << c.what;
        }
    }
}

// A writable file in a folder that takes no new file is rewritten in place, whole; a write
// that cannot be finished leaves it as it was.
TEST_F(Output, AFileInAFolderThatTakesNoNewFileIsRewrittenInPlace) {
    Table t;
    std::string old(20000, 'x');  // longer than the page: nothing of it may be left
    t.dir.write("hoja.txt", old);
    chmod(t.dir.file("hoja.txt").c_str(), 0666);
    ino_t inode = stat_of(t.dir.file("hoja.txt")).st_ino;
    chmod(t.dir.path.c_str(), 0555);

    CommandResult full = hoja({"--pdf", "-o", "hoja.txt", "pj001.dat"}, t.dir.path, {true, 4096});
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("hoja.txt: no se puede escribir"), std::string::npos) << full.err;
    EXPECT_EQ(t.dir.read("hoja.txt"), old);

    CommandResult r = hoja({"-o", "hoja.txt", "pj001.dat"}, t.dir.path, {true});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(t.dir.read("hoja.txt"), t.page());
    EXPECT_EQ(stat_of(t.dir.file("hoja.txt")).st_ino, inode);
    EXPECT_EQ(stat_of(t.dir.file("hoja.txt")).st_mode & 07777, 0666u);
    chmod(t.dir.path.c_str(), 0777);
    EXPECT_EQ(temp_files_in(t.dir.path), 0);
}

// A file written by someone other than its owner keeps its owner: the superuser gives the
// new file the old one's, another user rewrites it in place.
TEST_F(Output, AReplacedFileKeepsItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs two users";
    struct Case {
        uid_t owner;
        bool as_nobody;
    } cases[] = {{NOBODY, false}, {0, true}};
    for (const Case& c : cases) {
        Table t;
        t.dir.write("hoja.txt", "la hoja de antes");
        chmod(t.dir.file("hoja.txt").c_str(), 0666);
        ASSERT_EQ(chown(t.dir.file("hoja.txt").c_str(), c.owner, c.owner), 0);
        CommandResult r = hoja({"-o", "hoja.txt", "pj001.dat"}, t.dir.path, {c.as_nobody});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(t.dir.read("hoja.txt"), t.page());
        struct stat st = stat_of(t.dir.file("hoja.txt"));
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.owner);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(temp_files_in(t.dir.path), 0);
    }
}

// ---- streams --------------------------------------------------------------------------

// A FIFO, or a link to one, is written to as a stream and stays what it was.
TEST_F(Output, AFifoIsWrittenAsAStream) {
    for (const char* output : {"tubo", "enlace"}) {
        for (bool nobody : {false, true}) {
            Table t;
            ASSERT_EQ(mkfifo(t.dir.file("tubo").c_str(), 0666), 0);
            chmod(t.dir.file("tubo").c_str(), 0666);
            std::filesystem::create_symlink("tubo", t.dir.file("enlace"));
            int fd = open(t.dir.file("tubo").c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(fd, 0);
            Reader reader(fd);
            // Someone must hold the write end open once the command has gone, or the reader
            // would see the end before the command started writing.
            int keep = open(t.dir.file("tubo").c_str(), O_WRONLY);
            CommandResult r = hoja({"-o", output, "pj001.dat"}, t.dir.path, {nobody});
            close(keep);
            std::string got = reader.wait();
            close(fd);
            EXPECT_EQ(r.status, 0) << output << r.err;
            EXPECT_EQ(got, t.page()) << output;
            EXPECT_TRUE(S_ISFIFO(stat_of(t.dir.file("tubo")).st_mode)) << output;
            EXPECT_TRUE(std::filesystem::is_symlink(t.dir.file("enlace"))) << output;
            EXPECT_EQ(temp_files_in(t.dir.path), 0) << output;
        }
    }
}

// A terminal takes the text page, but not a PDF.
TEST_F(Output, ATerminalIsWrittenAsAStream) {
    Table t;
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::string terminal = ptsname(master);
    int slave = open(terminal.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios raw;
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);  // the page's bytes as they are, no CR added
    tcsetattr(slave, TCSANOW, &raw);
    Reader reader(master);
    CommandResult text = hoja({"-o", terminal, "pj001.dat"}, t.dir.path);
    CommandResult pdf = hoja({"--pdf", "-o", terminal, "pj001.dat"}, t.dir.path);
    close(slave);  // the reader sees the end
    std::string got = reader.wait();
    close(master);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(got, t.page());
    EXPECT_EQ(pdf.status, 1);
    EXPECT_NE(pdf.err.find("un PDF no se escribe en la terminal"), std::string::npos) << pdf.err;
}

// ---- the standard descriptors ----------------------------------------------------------

// With the standard streams closed, none of them becomes the sheet's file, and a write to a
// closed standard output still fails, as command-line tools report it.
TEST_F(Output, ClosedStandardDescriptorsAreTakenSoNoFileBecomesThem) {
    Table t;
    CommandResult version = hoja({"--version"}, t.dir.path, {false, -1, true});
    EXPECT_EQ(version.status, 1);
    CommandResult r =
        hoja({"-o", "hoja.txt", "pj001.dat", "nada.dat"}, t.dir.path, {false, -1, true});
    EXPECT_EQ(r.status, 1);  // nada.dat, said to nobody
    EXPECT_EQ(t.dir.read("hoja.txt"), t.page());
}

// A name of one of the process's own descriptors is that descriptor, written as a stream
// where and as it was opened: standard output appended to a file keeps what the file held.
TEST_F(Output, ADescriptorsNameIsWrittenThroughTheDescriptor) {
    for (const char* output : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "//dev/./stdout"}) {
        Table t;
        CommandResult r =
            hoja({"-o", output, "pj001.dat"}, t.dir.path, {false, -1, false, "antes\n"});
        EXPECT_EQ(r.status, 0) << output << r.err;
        EXPECT_EQ(r.out, "antes\n" + t.page()) << output;
        EXPECT_EQ(temp_files_in(t.dir.path), 0) << output;
    }
}

TEST_F(Output, TheDescriptorsNames) {
    struct Case {
        const char* path;
        int descriptor;
    } cases[] = {
        {"/dev/stdin", 0},
        {"/dev/stdout", 1},
        {"/dev/stderr", 2},
        {"/dev/fd/0", 0},
        {"/dev/fd/7", 7},
        {"/dev/fd/123", 123},
        {"/proc/self/fd/1", 1},
        {"/proc/self/fd/42", 42},
        {"/proc/thread-self/fd/3", 3},
        {"//dev//stdout", 1},
        {"/dev/./fd/./2", 2},
        {"/proc/self/fd/1/", -1},
        {"dev/stdout", -1},
        {"./dev/stdout", -1},
        {"/dev/stdout2", -1},
        {"/dev/fd", -1},
        {"/dev/fd/", -1},
        {"/dev/fd/x", -1},
        {"/dev/fd/-1", -1},
        {"/dev/fd/01", -1},
        {"/dev/fd/1x", -1},
        {"/dev/fd/1/2", -1},
        {"/proc/self/fd", -1},
        {"/proc/1/fd/1", -1},
        {"/proc/self/fdinfo/1", -1},
        {"/tmp/dev/stdout", -1},
        {"/dev/fd/99999999999", -1},
        {"", -1},
        {"/dev/tty", -1},
        {"/Dev/Stdout", -1},
        {nullptr, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system_descriptor_named(c.path), c.descriptor) << (c.path ? c.path : "nullptr");
    }
    std::string mine = "/proc/" + std::to_string(getpid()) + "/fd/5";
    EXPECT_EQ(system_descriptor_named(mine.c_str()), 5);
}

// The program's sheet (a regular file or nothing) refuses a descriptor's name, whatever file
// it leads to; noctila-hoja's writer appends through it. Here the descriptor is a file of
// our own, opened to append.
TEST_F(Output, TheWriterNeverReplacesTheFileOfADescriptor) {
    TempFolder dir;
    dir.write("registro", "antes\n");
    int fd = open(dir.file("registro").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 3);
    std::string name = "/dev/fd/" + std::to_string(fd);
    ReplacedFile f;
    errno = 0;
    EXPECT_EQ(replace_begin(name.c_str(), &f, REPLACE_REGULAR_ONLY), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(dir.read("registro"), "antes\n");
    ASSERT_EQ(replace_begin(name.c_str(), &f, REPLACE_OR_STREAM), 0);
    EXPECT_EQ(f.kind, REPLACE_AS_STREAM);
    std::fputs("después\n", f.file);
    EXPECT_EQ(replace_commit(&f), 0);
    EXPECT_EQ(dir.read("registro"), "antes\ndespués\n");
    EXPECT_EQ(write(fd, "fin\n", 4), 4);  // the descriptor itself stays open
    close(fd);
    EXPECT_EQ(dir.read("registro"), "antes\ndespués\nfin\n");
}

// ---- what the output may not be --------------------------------------------------------

// The output is never one of the files read, however its path is spelled, nor one of the
// program's own files of its folder, which the program refuses as a sheet's name too.
TEST_F(Output, NeitherAFileReadNorOneOfTheProgramsFilesIsTheOutput) {
    const char* READ = "es uno de los ficheros que se leen";
    const char* OWN = "es el nombre de un fichero de Noctila: una partida o un recurso";
    struct Case {
        std::vector<std::string> args;
        const char* output;  // as said
        const char* reason;  // nullptr: written
    } cases[] = {
        {{"--pdf", "-o", "pj001.dat", "pj001.dat"}, "pj001.dat", READ},
        {{"-o", "./sub/../pj001.dat", "PJ001.DAT"}, "./sub/../pj001.dat", READ},
        {{"-o", "enlace", "pj001.dat"}, "enlace", READ},
        {{"-o", "copia", "pj001.dat"}, "copia", READ},
        {{"-o", "pj001.dat"}, "pj001.dat", READ},  // every slot of the folder
        {{"-o", "otra.dat", "pj001.dat", "otra.dat"}, "otra.dat", READ},  // even a foreign one
        {{"--json", "-o", "PJ002.DAT", "pj001.dat"}, "PJ002.DAT", OWN},
        {{"-o", "pj020.dat", "pj001.dat"}, "pj020.dat", OWN},  // a slot not yet saved
        {{"-o", "LEEME.TXT", "pj001.dat"}, "LEEME.TXT", OWN},
        {{"-o", "sub/Marmol.Pan", "pj001.dat"}, "sub/Marmol.Pan", OWN},
        {{"-o", "a_sub", "pj001.dat"}, "a_sub", OWN},  // a link to a save elsewhere
        {{"-o", "pj021.dat", "pj001.dat"}, "pj021.dat", nullptr},
        {{"-o", "marmol.pan.txt", "pj001.dat"}, "marmol.pan.txt", nullptr},
        {{"-o", "sub/hoja.txt", "pj001.dat"}, "sub/hoja.txt", nullptr},
    };
    for (const Case& c : cases) {
        Table t;
        std::string save = t.dir.read("pj001.dat");
        t.dir.write("pj002.dat", save);
        t.dir.write("otra.dat", "no es una partida");
        std::filesystem::create_directory(t.dir.file("sub"));
        t.dir.write("sub/pj005.dat", save);
        t.dir.write("sub/marmol.pan", "un dibujo");
        std::filesystem::create_symlink("pj001.dat", t.dir.file("enlace"));
        std::filesystem::create_hard_link(t.dir.file("pj001.dat"), t.dir.file("copia"));
        std::filesystem::create_symlink("sub/pj005.dat", t.dir.file("a_sub"));
        CommandResult r = hoja(c.args, t.dir.path);
        std::string what = c.args[c.args.size() - 2] + " " + c.args.back();
        if (c.reason == nullptr) {
            EXPECT_EQ(r.status, 0) << what << r.err;
            EXPECT_EQ(t.dir.read(c.output), t.page()) << what;
        } else {
            EXPECT_EQ(r.status, 1) << what;
            EXPECT_EQ(r.err, std::string("noctila-hoja: ") + c.output + ": no se puede escribir (" +
                                 c.reason + ")\n")
                << what;
            EXPECT_EQ(r.out, "") << what;
        }
        EXPECT_EQ(t.dir.read("pj001.dat"), save) << what;
        EXPECT_EQ(t.dir.read("pj002.dat"), save) << what;
        EXPECT_EQ(t.dir.read("sub/pj005.dat"), save) << what;
        EXPECT_EQ(t.dir.read("sub/marmol.pan"), "un dibujo") << what;
        EXPECT_EQ(t.dir.read("otra.dat"), "no es una partida") << what;
        for (const char* made : {"PJ002.DAT", "pj020.dat", "LEEME.TXT", "sub/Marmol.Pan"})
            EXPECT_FALSE(t.dir.exists(made)) << what << made;
        EXPECT_EQ(temp_files_in(t.dir.path), 0) << what;
    }
}

// -o names a file of the folder the command ran in, compared with the files read from
// --carpeta as they are.
TEST_F(Output, AFileReadFromAnotherFolderIsNotTheOutputEither) {
    Table t;
    TempFolder here;
    std::string save = t.dir.read("pj001.dat");
    std::filesystem::create_symlink(t.dir.file("pj001.dat"), here.file("partida"));
    CommandResult r = hoja({"--carpeta", t.dir.path, "-o", "partida", "pj001.dat"}, here.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no se puede escribir (es uno de los ficheros que se leen)"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(t.dir.read("pj001.dat"), save);
    CommandResult fine = hoja({"--carpeta", t.dir.path, "-o", "pj001.txt"}, here.path);
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_EQ(here.read("pj001.txt"), t.page());
}

// ---- the save files -------------------------------------------------------------------

TEST_F(Output, ASavedFileIsFoundInAnyLetterCaseAlongAPath) {
    Table t;
    std::filesystem::create_directory(t.dir.file("sub"));
    std::filesystem::rename(t.dir.file("pj001.dat"), t.dir.file("sub/pj001.dat"));
    t.dir.write("PJ002.DAT", save_file(named("Mayúsculas")));
    for (const std::string& name : {std::string("sub/PJ001.DAT"), std::string("./sub/Pj001.Dat"),
                                    t.dir.file("sub/PJ001.DAT")}) {
        CommandResult r = hoja({"--dos", name}, t.dir.path);
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_EQ(r.out, page_dos(t.record)) << name;
    }
    // "file" names each as it is on disk.
    CommandResult json = hoja({"--json", "sub/PJ001.DAT", "pj002.dat"}, t.dir.path);
    nlohmann::json doc = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_TRUE(doc.is_array()) << json.out << json.err;
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc[0].at("file"), "sub/pj001.dat");
    EXPECT_EQ(doc[1].at("file"), "PJ002.DAT");
    // A name that matches nothing is still missing.
    CommandResult missing = hoja({"sub/PJ003.DAT"}, t.dir.path);
    EXPECT_EQ(missing.err, "noctila-hoja: sub/PJ003.DAT: no existe\n");
}

// Files of other kinds are named foreign, whatever values their bytes would give.
TEST_F(Output, AForeignFileIsNamedForeign) {
    Table t;
    lay_out_game(t.dir);  // the pictures and the read-me
    std::string noise(700, '\x7f');
    t.dir.write("imagen.png", std::string("\x89PNG\r\n\x1a\n", 8) + noise);
    t.dir.write("hoja.pdf", "%PDF-1.5\n" + noise);
    t.dir.write("README.md", "# Noctila\n\n" + std::string(700, 'a'));
    std::string range = save_file(t.record);
    range[155 + 3] = 9;  // clan 9, with the mark: out of range
    t.dir.write("pj002.dat", range);
    for (const char* name : {"imagen.png", "hoja.pdf", "README.md", "marmol.pan", "leeme.txt"}) {
        CommandResult r = hoja({name}, t.dir.path);
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.err,
                  std::string("noctila-hoja: ") + name + ": no es un fichero de personaje\n");
    }
    EXPECT_EQ(hoja({"pj002.dat"}, t.dir.path).err,
              "noctila-hoja: pj002.dat: tiene valores fuera de rango\n");
}

// What pdftotext reads on the pages of `pdf`, or what it says.
std::string text_of(const std::string& pdf) {
    std::string text;
    FILE* p = popen(("pdftotext '" + pdf + "' - 2>&1").c_str(), "r");
    if (p == nullptr) return text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        text.append(buffer, n);
    pclose(p);
    return text;
}

// A text holding control bytes reaches the terminal as their pictures: no escape sequence,
// bell or line end but the page's own. The DOS bytes stay the program's.
TEST_F(Output, ControlBytesOfTheTextsAreShownAsTheirPictures) {
    Table t;
    Character c = named("\x1b[31mRojo\x07");
    std::strcpy(c.haven, "uno\r\ndos\x0c");
    std::strcpy(c.concept_, "\x1b]0;t\x07\x7f");
    std::strcpy(c.birth_year, "\x01\x1f");
    t.dir.write("pj002.dat", save_file(c));
    CommandResult text = hoja({"pj002.dat"}, t.dir.path);
    ASSERT_EQ(text.status, 0) << text.err;
    int line_feeds = 0;
    for (unsigned char b : text.out) {
        EXPECT_TRUE(b >= 32 || b == '\n') << static_cast<int>(b);
        line_feeds += b == '\n';
    }
    EXPECT_EQ(line_feeds, 57);
    EXPECT_NE(text.out.find("←[31mRojo•"), std::string::npos);
    EXPECT_NE(text.out.find("uno♪◙dos♀"), std::string::npos);
    EXPECT_NE(text.out.find("←]0;t•⌂"), std::string::npos);
    EXPECT_NE(text.out.find("☺▼"), std::string::npos);
    // The PDFs show the same pictures, in either style.
    for (const char* style : {"--estilo=hoja", "--estilo=texto"}) {
        ASSERT_EQ(hoja({"--pdf", style, "-o", "hoja.pdf", "pj002.dat"}, t.dir.path).status, 0);
        std::string pdf_text = text_of(t.dir.file("hoja.pdf"));
        EXPECT_NE(pdf_text.find("←[31mRojo•"), std::string::npos) << style << pdf_text;
        EXPECT_EQ(pdf_text.find("\x1b"), std::string::npos) << style;
    }
    EXPECT_EQ(hoja({"--dos", "pj002.dat"}, t.dir.path).out, page_dos(c));
    EXPECT_NE(page_dos(c).find("\x1b[31mRojo\x07"), std::string::npos);
}

// ---- the PDF's page -------------------------------------------------------------------

// The words pdftotext finds on the first page of `pdf`: their left and right edges.
std::vector<std::pair<double, double>> word_edges(const std::string& pdf) {
    std::vector<std::pair<double, double>> words;
    std::string command = "pdftotext -bbox -f 1 -l 1 '" + pdf + "' -";
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return words;
    std::string xml;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        xml.append(buffer, n);
    pclose(p);
    std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"");
    for (std::sregex_iterator i(xml.begin(), xml.end(), word), end; i != end; ++i)
        words.emplace_back(std::stod((*i)[1]), std::stod((*i)[2]));
    return words;
}

// The page's 77 columns stand in the middle of the paper, on Letter as on A4.
TEST_F(Output, ThePageIsCentredAcrossThePaper) {
    Table t;
    struct Case {
        const char* paper;
        double width;
    } cases[] = {{"a4", 595.2756}, {"carta", 612.0}};
    for (const Case& c : cases) {
        CommandResult r = hoja({"--pdf", "--estilo=texto", std::string("--papel=") + c.paper, "-o",
                                "hoja.pdf", "pj001.dat"},
                               t.dir.path);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::pair<double, double>> words = word_edges(t.dir.file("hoja.pdf"));
        ASSERT_GT(words.size(), 100u) << c.paper;
        double pitch = (words[0].second - words[0].first) / 33;  // the first rule's 33 columns
        double left = words[0].first, right = words[0].second;
        for (auto& [x_min, x_max] : words) {
            left = std::min(left, x_min);
            right = std::max(right, x_max);
        }
        // The widest lines fill 76 columns; the 77th is blank.
        EXPECT_NEAR(right - left, 76 * pitch, 0.5) << c.paper;
        EXPECT_NEAR(left, (c.width - 77 * pitch) / 2, 0.5) << c.paper;
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// More of the file writer's edges: a file only its group or others may write, and a chain of
// relative links that ends at one of the process's descriptors, named from another folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/system.h"
#include "support/test_folder.h"

namespace {

int write_through(const std::string& path, const std::string& bytes) {
    ReplacedFile f;
    if (replace_begin(path.c_str(), &f, REPLACE_OR_STREAM) != 0) return -1;
    std::fwrite(bytes.data(), 1, bytes.size(), f.file);
    return replace_commit(&f);
}

TEST(FileWriterEdges, AFileSomeoneMayWriteIsReplacedByTheSuperuserAndKeepsItsMode) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser writes a file its owner may not";
    TempFolder dir;
    for (mode_t mode : {0464, 0446, 0420}) {
        dir.write("hoja.txt", "antes");
        chmod(dir.file("hoja.txt").c_str(), mode);
        EXPECT_EQ(write_through(dir.file("hoja.txt"), "despues"), 0) << std::oct << mode;
        EXPECT_EQ(dir.read("hoja.txt"), "despues") << std::oct << mode;
        struct stat st = {};
        stat(dir.file("hoja.txt").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
    }
    // No write bit at all: someone made it so on purpose, and it stays.
    chmod(dir.file("hoja.txt").c_str(), 0444);
    EXPECT_EQ(write_through(dir.file("hoja.txt"), "no"), -1);
    EXPECT_EQ(dir.read("hoja.txt"), "despues");
}

TEST(FileWriterEdges, RelativeLinksToADescriptorAppendWhereTheDescriptorPoints) {
    TempFolder dir;
    dir.write("registro.txt", "antes\n");
    int fd = open(dir.file("registro.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    mkdir(dir.file("enlaces").c_str(), 0755);
    // enlaces/a leads to b beside it, which is the descriptor's name: each link relative to
    // its own folder, not to the current one.
    std::string fd_name = "/proc/self/fd/" + std::to_string(fd);
    ASSERT_EQ(symlink(fd_name.c_str(), dir.file("enlaces/b").c_str()), 0);
    ASSERT_EQ(symlink("b", dir.file("enlaces/a").c_str()), 0);
    EXPECT_EQ(write_through(dir.file("enlaces/a"), "nuevo\n"), 0);
    close(fd);
    EXPECT_EQ(dir.read("registro.txt"), "antes\nnuevo\n");
    struct stat st = {};
    EXPECT_EQ(lstat(dir.file("enlaces/a").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(FileWriterEdges, ARegularFileOpensInEachModeAsTheCLibraryWouldOpenIt) {
    TempFolder dir;
    dir.write("notas.txt", "uno\n");
    struct Case {
        const char* mode;
        const char* after;  // the file once "dos\n" is written in that mode
    } cases[] = {{"a", "uno\ndos\n"}, {"ab", "uno\ndos\n"}, {"w", "dos\n"}, {"r+", "dos\n"}};
    for (const Case& c : cases) {
        dir.write("notas.txt", "uno\n");
        FILE* f = fopen_regular(dir.file("notas.txt").c_str(), c.mode);
        ASSERT_NE(f, nullptr) << c.mode;
        std::fputs("dos\n", f);
        std::fclose(f);
        EXPECT_EQ(dir.read("notas.txt"), c.after) << c.mode;
    }
    EXPECT_EQ(fopen_regular(dir.file("nada.txt").c_str(), "r"), nullptr);
    EXPECT_EQ(fopen_regular(dir.path.c_str(), "r"), nullptr);  // a folder is no file
}

}  // namespace

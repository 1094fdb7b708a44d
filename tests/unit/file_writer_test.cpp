// SPDX-License-Identifier: GPL-3.0-or-later
// The file writer's edges (a new file's mode, the owner kept, a folder that takes no new file
// for lack of permission), the save file's texts at their limits, and the terminal's letters.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>

#include "formats/save_file.h"
#include "host/system.h"
#include "model/character.h"
#include "support/test_folder.h"

namespace {

struct stat stat_of(const std::string& path) {
    struct stat st = {};
    stat(path.c_str(), &st);
    return st;
}

// Writes `bytes` to `path` through the writer: 0, or -1 where it failed.
int replace_with(const std::string& path, const std::string& bytes, ReplaceKind* kind = nullptr) {
    ReplacedFile f;
    if (replace_begin(path.c_str(), &f) != 0) return -1;
    if (kind != nullptr) *kind = f.kind;
    std::fwrite(bytes.data(), 1, bytes.size(), f.file);
    return replace_commit(&f);
}

TEST(FileWriter, ANewSheetOrSaveTakesTheUmasksMode) {
    Character c;
    character_defaults(&c);
    mode_t before = umask(0);
    for (mode_t mask : {022, 077, 027, 0}) {
        TempFolder dir;
        umask(mask);
        ASSERT_EQ(replace_with(dir.file("hoja.txt"), "hoja"), 0) << mask;
        ASSERT_EQ(write_character_file(dir.file("pj001.dat").c_str(), "Mesa", c), 0) << mask;
        umask(0);
        EXPECT_EQ(stat_of(dir.file("hoja.txt")).st_mode & 07777, 0666u & ~mask) << mask;
        EXPECT_EQ(stat_of(dir.file("pj001.dat")).st_mode & 07777, 0666u & ~mask) << mask;
    }
    umask(before);
}

TEST(FileWriter, AReplacedFileKeepsItsOwnerWhenOnlyTheUserOrTheGroupIsAnothers) {
    if (geteuid() != 0) GTEST_SKIP() << "needs to give files away";
    const uid_t other = 65534;
    struct Case {
        uid_t uid;
        gid_t gid;
    } cases[] = {{other, 0}, {0, other}, {other, other}};
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("hoja.txt", "la hoja de antes");
        chmod(dir.file("hoja.txt").c_str(), 0640);
        ASSERT_EQ(chown(dir.file("hoja.txt").c_str(), c.uid, c.gid), 0);
        ReplaceKind kind = REPLACE_AS_STREAM;
        ASSERT_EQ(replace_with(dir.file("hoja.txt"), "la nueva", &kind), 0);
        EXPECT_EQ(kind, REPLACE_BY_RENAME);  // the superuser may give the new file away
        struct stat st = stat_of(dir.file("hoja.txt"));
        EXPECT_EQ(st.st_uid, c.uid) << c.uid << ":" << c.gid;
        EXPECT_EQ(st.st_gid, c.gid) << c.uid << ":" << c.gid;
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(dir.read("hoja.txt"), "la nueva");
    }
}

// A folder marked immutable: no entry may be made in it, even by the superuser, who gets
// EPERM (not EACCES, which a folder without write permission gives).
struct ImmutableFolder {
    std::string path;
    bool made = false;
    explicit ImmutableFolder(const std::string& p) : path(p) { made = set(FS_IMMUTABLE_FL); }
    ~ImmutableFolder() {
        if (made) set(0);
    }
    bool set(int flags) const {
        int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int now = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &now) == 0;
        now = (now & ~FS_IMMUTABLE_FL) | flags;
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &now) == 0;
        close(fd);
        return ok;
    }
};

TEST(FileWriter, AFolderThatRefusesNewFilesWithEpermGetsTheFileRewrittenInPlace) {
    TempFolder dir;
    std::string old(20000, 'x');  // longer than the new bytes: nothing of it may be left
    dir.write("hoja.txt", old);
    ino_t inode = stat_of(dir.file("hoja.txt")).st_ino;
    ImmutableFolder immutable(dir.path);
    if (!immutable.made) GTEST_SKIP() << "this file system or user cannot mark a folder immutable";
    int probe = open(dir.file("probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_LT(probe, 0);
    ASSERT_EQ(errno, EPERM);

    ReplaceKind kind = REPLACE_AS_STREAM;
    ASSERT_EQ(replace_with(dir.file("hoja.txt"), "la hoja nueva", &kind), 0) << strerror(errno);
    EXPECT_EQ(kind, REPLACE_IN_PLACE);
    EXPECT_EQ(dir.read("hoja.txt"), "la hoja nueva");
    EXPECT_EQ(stat_of(dir.file("hoja.txt")).st_ino, inode);
    // A new file there cannot be made at all: refused, with the system's reason.
    EXPECT_EQ(replace_with(dir.file("nueva.txt"), "x"), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_FALSE(dir.exists("nueva.txt"));
}

TEST(SaveFileTexts, ATextCutShortByTheFileEndsAtTheCutAndLaterOnesKeepTheirValues) {
    Character c;
    character_defaults(&c);
    std::strcpy(c.name, "Drusila");
    std::strcpy(c.haven, "Refugio");
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, "Mesa", bytes);
    Character read;
    character_defaults(&read);
    std::memset(read.name, 'X', sizeof read.name - 1);
    std::strcpy(read.haven, "Antes");
    // The file ends five bytes into the name (which starts at byte 25).
    ASSERT_EQ(decode_character(bytes, 25 + 5, &read), 0);
    EXPECT_STREQ(read.name, "Drusi");
    for (size_t i = 5; i < sizeof read.name; ++i)
        EXPECT_EQ(read.name[i], 0) << i;  // nothing of what the field held before
    EXPECT_STREQ(read.haven, "Antes");    // a field the file does not reach is left alone
}

TEST(SaveFileTexts, TheLongestTextsAreWrittenWithTheirEnd) {
    Character c;
    character_defaults(&c);
    std::memset(c.name, 'N', NAME_LENGTH + 1);  // one letter more than the file keeps
    c.name[NAME_LENGTH + 1] = 0;
    std::memset(c.concept_, 'C', NAME_LENGTH);
    c.concept_[NAME_LENGTH] = 0;
    std::memset(c.apparent_age, '9', DATE_LENGTH);
    c.apparent_age[DATE_LENGTH] = 0;
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, "Mesa", bytes);
    struct Field {
        size_t offset, length;
        char letter;
    } fields[] = {{25, NAME_LENGTH, 'N'}, {91, NAME_LENGTH, 'C'}, {141, DATE_LENGTH, '9'}};
    for (const Field& f : fields) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + f.offset), f.length),
                  std::string(f.length, f.letter));
        EXPECT_EQ(bytes[f.offset + f.length], 0) << f.offset;  // the text's end, in its field
    }
    Character back;
    character_defaults(&back);
    ASSERT_EQ(decode_character(bytes, SAVE_FILE_SIZE, &back), 0);
    EXPECT_EQ(std::string(back.name), std::string(NAME_LENGTH, 'N'));
    EXPECT_EQ(std::string(back.concept_), std::string(NAME_LENGTH, 'C'));
    EXPECT_EQ(std::string(back.apparent_age), std::string(DATE_LENGTH, '9'));
}

TEST(Terminal, TheFirstAndLastLettersAboveAsciiReachAUtf8TerminalAsThemselves) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    // Ç, the first byte above 127, and ü after it; the no-break space, the last; DEL as it is.
    EXPECT_EQ(cp437_to_locale("\x7f\x80\x81\xff"), "\x7f\u00c7\u00fc\u00a0");
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(cp437_to_locale("\x80"), "C");
}

}  // namespace

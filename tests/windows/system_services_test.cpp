// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows system services (src/host/windows/), run under Wine by system_services.sh: one
// line for each case, then "N passed, N failed"; the exit status is 1 when any failed.
// GoogleTest has no mingw-w64 build among Debian's packages, hence this small program. It
// works in a new folder of its own under the current one, which it removes at the end.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/own_file_check.h"
#include "host/system.h"
#include "host/windows/windows_files.h"

namespace {

// Both counters are shared by the whole run: check() alone changes them, and main() derives the
// exit status from the second one.
int passed = 0;
int failed = 0;

// A failed check is only counted and the run goes on, so a case that needs an open file tests the
// pointer again before using it.
void check(bool good, const std::string& name) {
    std::printf("%s %s\n", good ? "ok  " : "FAIL", name.c_str());
    ++(good ? passed : failed);
}

// True only if every byte was taken and the close succeeded too, since buffered bytes may reach
// the disk only at the close. fclose stands first in the && so that the file is closed even after
// a short write.
bool write_file(const char* path, const std::string& bytes) {
    FILE* f = fopen_regular(path, "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::string read_file(const char* path) {
    FILE* f = fopen_regular(path, "rb");
    if (f == nullptr) return "<none>";
    std::string bytes;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// The names of the current folder's entries that a replace left behind.
int stray_temporary_files() {
    // Only the current folder is searched, not sub. FindFirstFileW fails when nothing matches,
    // which counts as 0; when it succeeds, the entry already holds the first match, so the loop
    // counts before it asks for the next.
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW(L".noctila-*", &entry);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do
        ++count;
    while (FindNextFileW(find, &entry));
    FindClose(find);
    return count;
}

// Writes `bytes` to `path` through the one writer: 0, or errno.
int replace_with(const char* path, const std::string& bytes,
                 ReplaceTargets targets = REPLACE_REGULAR_ONLY, ReplaceKind* kind = nullptr) {
    ReplacedFile out;
    if (replace_begin(path, &out, targets) != 0) return errno;
    // Set only after a successful begin, so a refused replace leaves the caller's value as it was.
    if (kind != nullptr) *kind = out.kind;
    std::fwrite(bytes.data(), 1, bytes.size(), out.file);
    return replace_commit(&out) == 0 ? 0 : errno;
}

// Leaves MENU.PAN and the folder sub behind. The later cases write into sub, compare paths through
// it and change into it, so this one has to run first.
void letter_case() {
    write_file("MENU.PAN", "menu");
    check(dos_file_name("menu.pan") == "MENU.PAN",
          "letter case: a name finds the entry as written");
    check(dos_file_exists("Menu.Pan") == 1, "letter case: dos_file_exists in any case");
    // "MENU.PA" is a prefix of the existing MENU.PAN, so this fails if names are compared only up
    // to the shorter length.
    check(dos_file_exists("MENU.PA") == 0, "letter case: no entry for a shorter name");
    FILE* f = dos_file_open("mEnU.pAn", "rb");
    check(f != nullptr, "letter case: dos_file_open");
    if (f != nullptr) std::fclose(f);
    CreateDirectoryW(L"sub", nullptr);
    write_file("sub\\PJ001.dat", "slot");
    // The separator comes back as it was given, here and in the next check; only the letters take
    // the case found on disk.
    check(dos_path_name("sub\\pj001.DAT") == "sub\\PJ001.dat", "letter case: path with \\");
    check(dos_path_name("sub/pj001.DAT") == "sub/PJ001.dat", "letter case: path with /");
    check(dos_path_name("sub/nada.dat") == "sub/nada.dat", "letter case: missing, as given");
    check(dos_file_name("sub\\pj001.dat") == "sub\\pj001.dat",
          "letter case: a name with a separator matches no entry");
    write_file("sub/A\xC3\xB1o.txt", "utf8");
    // C3 B1 is the UTF-8 form of U+00F1. Asking through the wide call shows that the name was
    // converted from UTF-8; read in a one-byte code page, those two bytes would have become two
    // other characters.
    check(GetFileAttributesW(L"sub\\A\u00F1o.txt") != INVALID_FILE_ATTRIBUTES,
          "paths: UTF-8 names are Unicode on disk");
    check(dos_path_name("sub/a\xC3\xB1O.TXT") == "sub/A\xC3\xB1o.txt",
          "letter case: a UTF-8 name found in any case of A-Z");
}

// pj002.dat carries its content from step to step: "old bytes", "new", "whole path", then "whole
// path+". Moving a step changes what the later checks must expect.
void replacing() {
    write_file("pj002.dat", "old bytes");
    // Starts as the kind that is not expected, so the check passes only if the replace really
    // reported its own.
    ReplaceKind kind = REPLACE_AS_STREAM;
    check(replace_with("pj002.dat", "new", REPLACE_REGULAR_ONLY, &kind) == 0 &&
              read_file("pj002.dat") == "new" && kind == REPLACE_BY_RENAME,
          "replace: a relative path replaced whole");
    std::string folder;
    system_current_folder(&folder);
    std::string whole = folder + "\\pj002.dat";
    check(replace_with(whole.c_str(), "whole path") == 0 && read_file("pj002.dat") == "whole path",
          "replace: a whole path");
    check(replace_with("sub\\nuevo.txt", "made") == 0 && read_file("sub/nuevo.txt") == "made",
          "replace: a new file, through \\");
    check(stray_temporary_files() == 0, "replace: no temporary file left");
    ReplacedFile out;
    // The bytes written here go to out.file and never to pj002.dat itself, so after the abort the
    // old content must still be there and the temporary file gone.
    replace_begin("pj002.dat", &out);
    std::fputs("never", out.file);
    replace_abort(&out);
    check(read_file("pj002.dat") == "whole path" && stray_temporary_files() == 0,
          "replace: given up, the old file as it was");
    check(replace_with("nowhere\\pj003.dat", "x") == ENOENT, "replace: a missing folder");
    check(replace_with("sub", "x") == EISDIR, "replace: a folder is refused");
    // Another program holds the file without letting it be deleted or written.
    HANDLE held = CreateFileW(L"pj002.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // Any error will do here, as the check asks only for a nonzero result.
    check(replace_with("pj002.dat", "x") != 0 && stray_temporary_files() == 0,
          "replace: a file another program holds is refused");
    // Must come before the append below: while this handle is open, its share mode refuses any
    // opening for writing.
    CloseHandle(held);
    check(read_file("pj002.dat") == "whole path", "replace: the held file as it was");
    FILE* f = fopen_regular("pj002.dat", "rb");
    // 10 is the length of "whole path", which shows that neither the abandoned nor the refused
    // replace changed the file.
    check(f != nullptr && system_file_size(f) == 10, "files: the size of an open file");
    if (f != nullptr) std::fclose(f);
    f = fopen_regular("pj002.dat", "ab");
    if (f != nullptr) {
        std::fputs("+", f);
        std::fclose(f);
    }
    check(read_file("pj002.dat") == "whole path+", "files: appending");
}

void read_only() {
    write_file("fijo.txt", "kept");
    SetFileAttributesW(L"fijo.txt", FILE_ATTRIBUTE_READONLY);
    check(replace_with("fijo.txt", "lost") == EACCES && read_file("fijo.txt") == "kept",
          "read-only: replace refused, the file as it was");
    check(fopen_regular("fijo.txt", "wb") == nullptr && read_file("fijo.txt") == "kept",
          "read-only: not opened for writing");
    check(stray_temporary_files() == 0, "read-only: no temporary file left");
    SetFileAttributesW(L"fijo.txt", FILE_ATTRIBUTE_NORMAL);
}

void device_names() {
    // The expected rule: letter case, folder, drive and whatever follows the first dot do not
    // matter, nor do spaces before that dot. So "lpt3.txt.bak" counts as lpt3, "Com1 .dat" as com1
    // and "C:nul" as nul.
    const char* devices[] = {"CON",          "prn",         "Aux",      "NUL",
                             "nul.txt",      "COM1",        "com9.dat", "LPT1",
                             "lpt3.txt.bak", "Com1 .dat",   "nul.",     "sub\\NUL",
                             "C:nul",        "sub/con.pan", "CONOUT$",  "conin$"};
    for (const char* name : devices) {
        check(is_device_name(name) == 1, std::string("device: ") + name);
    }
    // Near misses: numbers outside 1 to 9 (COM0, com10), longer words, a device word used only as
    // a folder (con\pj001.dat), and the empty name.
    const char* files[] = {"CONSOLE", "COM0", "com10",          "LPT", "NULL.dat", "pj001.dat",
                           "nul_",    "xcon", "con\\pj001.dat", ""};
    for (const char* name : files) {
        check(is_device_name(name) == 0, std::string("not a device: ") + name);
    }
    check(fopen_regular("NUL", "wb") == nullptr, "device: NUL is no file to open");
    check(fopen_regular("con.txt", "rb") == nullptr, "device: con.txt is no file to read");
    check(replace_with("PRN.dat", "x") == EINVAL, "device: PRN.dat is no file to replace");
    check(replace_with("aux", "x") == EINVAL && stray_temporary_files() == 0,
          "device: aux refused, nothing made");
    ReplaceKind kind = REPLACE_BY_RENAME;
    // The same kind of name that is refused with EINVAL by default is accepted once the caller
    // passes REPLACE_OR_STREAM.
    check(replace_with("nul", "gone", REPLACE_OR_STREAM, &kind) == 0 && kind == REPLACE_AS_STREAM,
          "device: NUL written as a stream where one is taken");
    check(system_remove_file("NUL") == -1, "device: NUL is not removed");
    // Both names mean the same device, yet the answer is 0, because only files can be the same.
    check(system_same_file("NUL", "nul.txt") == 0, "device: no file is the same as a device");
}

void separators() {
    write_file("sub\\a.dat", "a");
    write_file("sub\\b.dat", "b");
    check(system_same_file("sub\\a.dat", "sub/a.dat") == 1, "same file: \\ and /");
    check(system_same_file(".\\sub\\..\\sub\\A.DAT", "sub/a.dat") == 1,
          "same file: .. and letter case");
    check(system_same_file("sub\\a.dat", "sub\\b.dat") == 0, "same file: two files");
    check(system_same_file("sub\\a.dat", "sub\\zz.dat") == 0, "same file: a missing one");
    check(system_same_file("sub", ".\\sub\\") == 1, "same file: a folder by two names");
    write_file("MARMOL.PAN", "own");
    check(is_own_file_of(".\\marmol.pan", ".") == 1, "own file: .\\ and another case");
    check(is_own_file_of("sub\\..\\MARMOL.PAN", ".") == 1, "own file: sub\\..\\");
    check(is_own_file_of("sub/../Marmol.pan", ".") == 1, "own file: sub/../");
    check(is_own_file_of("sub\\a.dat", ".") == 0, "own file: another file");
    // An own file not made yet (no pj017.dat here) is known by its name and folder alone.
    std::string here;
    system_current_folder(&here);
    // The last name is the drive alone plus the file, such as C:pj017.dat. With no separator after
    // the colon, Windows takes it from the current folder of that drive, not from its root.
    const std::string not_yet[] = {".\\pj017.dat", "sub\\..\\PJ017.DAT", here + "\\pj017.dat",
                                   here.substr(0, 2) + "pj017.dat"};
    for (const std::string& name : not_yet)
        check(is_own_file_of(name.c_str(), ".") == 1, "own file not yet made: " + name);
    check(is_own_file_of("sub\\pj017.dat", ".") == 0, "own file: its name in another folder");
    check(system_remove_file("sub") == -1, "remove: a folder is not removed");
    check(system_remove_file("sub\\b.dat") == 0 && read_file("sub/b.dat") == "<none>",
          "remove: a file, through \\");
}

void folders_and_terminal() {
    std::string start, inside, after;
    system_current_folder(&start);
    check(system_change_folder("sub") == 0 && system_current_folder(&inside) == 0 &&
              inside == start + "\\sub",
          "folder: changed");
    check(
        system_change_folder("nada") == -1 && system_current_folder(&after) == 0 && after == inside,
        "folder: a missing one, the current as it was");
    // Back to the test folder: pj002.dat is opened there, and the single step up in main() must
    // end in its parent.
    system_change_folder("..");
    FILE* file = fopen_regular("pj002.dat", "rb");
    // Opened with std::fopen because fopen_regular refuses device names.
    FILE* nul = std::fopen("NUL", "wb");
    check(file != nullptr && system_is_terminal(file) == 0, "terminal: a file is none");
    // NUL is a character device, as a console is, so a test for that alone would take it for a
    // terminal.
    check(nul != nullptr && system_is_terminal(nul) == 0, "terminal: NUL is none");
    if (file != nullptr) std::fclose(file);
    if (nul != nullptr) std::fclose(nul);
    // cp437's n with tilde, in the console's code page: the same letter read back.
    std::string text = cp437_to_locale("a\xA4");
    // GetConsoleOutputCP gives 0 when the process has no console; the OEM code page then stands
    // in.
    UINT cp = GetConsoleOutputCP() != 0 ? GetConsoleOutputCP() : GetOEMCP();
    wchar_t back[4] = {};
    int n = MultiByteToWideChar(cp, 0, text.data(), static_cast<int>(text.size()), back, 4);
    // The count is of wide characters, not bytes: in UTF-8 the text is 3 bytes long, yet n is
    // still 2. The length passed leaves out the terminator, so it is not counted.
    check(n == 2 && back[0] == L'a' && back[1] == 0xF1, "terminal: cp437 in the console's page");
    FILE* f = fopen_regular("texto.txt", "wb");
    bool written = f != nullptr && system_write_text(f, "a\xA4") == 0;
    if (f != nullptr) std::fclose(f);
    check(written && read_file("texto.txt") == text, "terminal: a file gets the same bytes");
}

// Removes what the cases made, deepest first.
void remove_tree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            // Without this the recursion would enter the folder itself again and then its parent,
            // deleting files outside the test folder. In a do-while, continue still runs the
            // condition, so the search moves on.
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            // DeleteFileW refuses a read-only file, so the attribute is cleared first. The folder
            // test below uses the attributes already held in the entry.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                remove_tree(path);
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &entry));
        // Closed before the removal below, as an open search handle keeps the folder in use.
        FindClose(find);
    }
    // Works only on an empty folder, so anything left inside shows up here. It prints a note and
    // does not count as a failed check.
    if (!RemoveDirectoryW(folder.c_str())) {
        std::printf("note: %ls not removed (error %lu)\n", folder.c_str(), GetLastError());
    }
}

}  // namespace

int main() {
    system_set_up_process();
    // The process id and tick count keep runs apart; should the name exist already,
    // CreateDirectoryW fails and the run ends with status 2 before any case.
    std::wstring folder = L"system-services-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(GetTickCount64());
    if (!CreateDirectoryW(folder.c_str(), nullptr) || !SetCurrentDirectoryW(folder.c_str())) {
        std::printf("cannot make the test folder\n");
        return 2;
    }
    letter_case();
    replacing();
    read_only();
    device_names();
    separators();
    folders_and_terminal();
    // Windows does not remove a process's current folder, and the folder name is relative to the
    // parent, so this step must come before remove_tree.
    SetCurrentDirectoryW(L"..");
    remove_tree(folder);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

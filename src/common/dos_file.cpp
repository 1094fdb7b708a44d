#include "common/dos_file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

namespace {

bool find_entry(const char* dos_name, std::string* found) {
    if (dos_name == nullptr || dos_name[0] == 0 || std::strchr(dos_name, '/') != nullptr) {
        return false;
    }
    struct stat st;
    if (stat(dos_name, &st) == 0) {  // exact name: no need to scan
        *found = dos_name;
        return true;
    }
    DIR* dir = opendir(".");
    if (dir == nullptr) return false;
    bool ok = false;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, dos_name) == 0) {
            *found = e->d_name;
            ok = true;
            break;
        }
    }
    closedir(dir);
    return ok;
}

}  // namespace

std::string dos_file_name(const char* dos_name) {
    std::string found;
    if (find_entry(dos_name, &found)) return found;
    return dos_name == nullptr ? std::string() : std::string(dos_name);
}

int dos_file_exists(const char* dos_name) {
    std::string found;
    return find_entry(dos_name, &found) ? 1 : 0;
}

FILE* dos_file_open(const char* dos_name, const char* mode) {
    if (dos_name == nullptr || dos_name[0] == 0) return nullptr;
    return std::fopen(dos_file_name(dos_name).c_str(), mode);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "common/text_codec.h"
#include "formats/sheet_format.h"
#include "hoja/hoja.h"
#include "host/system.h"
#include "model/catalogue.h"

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const char* cp437) {
    return cp437_to_utf8(cp437);
}

// A table of ratings with the name of each, in the record's order.
Json rated(const int16_t* ratings, const char* const* names, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"name", utf8(names[i])}, {"rating", ratings[i]}});
    return list;
}

Json numbers(const int16_t* values, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(values[i]);
    return list;
}

const char* name_in(const char* const* table, int count, int index) {
    return index >= 0 && index < count ? table[index] : "";
}

Json entry_json(const HojaEntry& e) {
    const Character& c = e.record;
    Json j;
    j["file"] = e.file;
    j["label"] = e.label;
    j["name"] = utf8(c.name);
    j["haven"] = utf8(c.haven);
    j["chronicle"] = utf8(c.chronicle);
    j["concept"] = utf8(c.concept_);
    j["birth_year"] = utf8(c.birth_year);
    j["embrace_date"] = utf8(c.embrace_date);
    j["apparent_age"] = utf8(c.apparent_age);
    j["nature"] = c.nature;
    j["nature_name"] = utf8(name_in(nature_names, NATURE_COUNT, c.nature));
    j["demeanor"] = c.demeanor;
    j["demeanor_name"] = utf8(name_in(nature_names, NATURE_COUNT, c.demeanor));
    j["generation"] = c.generation;
    j["clan"] = c.clan;
    j["clan_name"] = utf8(name_in(clan_names, CLAN_COUNT, c.clan));
    j["attributes"] = rated(c.attributes, attribute_names, ATTRIBUTE_COUNT);
    j["abilities"] = rated(c.abilities, ability_names, ABILITY_COUNT);
    j["disciplines"] = rated(c.disciplines, discipline_names, DISCIPLINE_COUNT);
    j["backgrounds"] = rated(c.backgrounds, background_names, BACKGROUND_COUNT);
    j["virtues"] = rated(c.virtues, virtue_names, VIRTUE_COUNT);
    j["humanity"] = c.humanity;
    j["willpower"] = c.willpower;
    j["blood_pool"] = c.blood_pool;
    j["reserved"] = numbers(c.reserved, 2);
    // Attribute categories are entries 0-2 of the category names, ability ones 3-5.
    j["primary_attributes"] = c.primary_attributes;
    j["primary_attributes_name"] = utf8(name_in(category_names, 3, c.primary_attributes));
    j["secondary_attributes"] = c.secondary_attributes;
    j["secondary_attributes_name"] = utf8(name_in(category_names, 3, c.secondary_attributes));
    j["primary_abilities"] = c.primary_abilities;
    j["primary_abilities_name"] = utf8(name_in(category_names + 3, 3, c.primary_abilities));
    j["secondary_abilities"] = c.secondary_abilities;
    j["secondary_abilities_name"] = utf8(name_in(category_names + 3, 3, c.secondary_abilities));
    j["attribute_pools"] = numbers(c.attribute_pools, 3);
    j["ability_pools"] = numbers(c.ability_pools, 3);
    j["discipline_pool"] = c.discipline_pool;
    j["background_pool"] = c.background_pool;
    j["virtue_pool"] = c.virtue_pool;
    j["freebie_points"] = c.freebie_points;
    return j;
}

// Where a new file is made: beside the old one, so the rename stays on one file system.
std::string temp_template(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return (dir.empty() ? "" : dir) + "/." + base + ".XXXXXX";
}

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

const char* save_file_problem(SaveFileStatus status) {
    switch (status) {
        case SAVE_FILE_OK:
            return nullptr;
        case SAVE_FILE_MISSING:
            return "no existe";
        case SAVE_FILE_UNREADABLE:
            return "no se puede leer";
        case SAVE_FILE_OUT_OF_RANGE:
            return "tiene valores fuera de rango";
        case SAVE_FILE_EMPTY:
            return "está vacío";
        case SAVE_FILE_FOREIGN:
            return "no es un fichero de personaje";
        case SAVE_FILE_SHORT:
            return "está incompleto";
    }
    return "no se puede leer";
}

SaveFileStatus read_entry(const char* file_name, HojaEntry* entry) {
    load_trait_names();
    SaveFileStatus s = load_character_file(file_name, &entry->record);
    if (s != SAVE_FILE_OK) return s;
    char label[SLOT_LABEL_LENGTH + 1] = {};
    if (read_slot_label(file_name, label) != 0) return SAVE_FILE_UNREADABLE;
    entry->file = file_name;
    entry->label = utf8(label);
    return SAVE_FILE_OK;
}

std::vector<std::string> slot_files_here() {
    std::vector<std::string> files;
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        char name[SLOT_FILE_NAME_SIZE];
        slot_file_name(slot, name);
        if (dos_file_exists(name)) files.push_back(dos_file_name(name));
    }
    return files;
}

std::string page_dos(const Character& record) {
    load_trait_names();
    return format_sheet(record, "\r\n");
}

std::string page_text(const Character& record) {
    load_trait_names();
    std::string page = format_sheet(record, "\n");
    if (!page.empty() && page[0] == '\r') page.erase(0, 1);  // the DOS printer's lone CR
    return cp437_to_utf8(page);
}

std::string export_dos(const std::vector<HojaEntry>& entries) {
    std::string out;
    for (const HojaEntry& e : entries)
        out += page_dos(e.record);
    return out;
}

std::string export_text(const std::vector<HojaEntry>& entries) {
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += '\f';
        out += page_text(entries[i].record);
    }
    return out;
}

std::string export_json(const std::vector<HojaEntry>& entries, bool as_array) {
    load_trait_names();
    Json all = Json::array();
    for (const HojaEntry& e : entries)
        all.push_back(entry_json(e));
    const Json& doc = as_array || all.empty() ? all : all[0];
    // Replacing bad UTF-8 instead of throwing; the texts come through iconv, so none is bad.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

int replace_file(const std::string& path, const std::string& bytes) {
    std::string temp = temp_template(path);
    int fd = mkstemp(temp.data());
    if (fd < 0) return -1;
    // The new file gets the old one's permissions, or those of any new file.
    struct stat st;
    mode_t mode;
    if (stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // The first failure's errno is the one the caller reports.
    int error = 0;
    auto check = [&error](bool good) {
        if (!good && error == 0) error = errno != 0 ? errno : EIO;
    };
    errno = 0;
    check(fchmod(fd, mode) == 0);
    check(write_all(fd, bytes));
    check(fsync(fd) == 0);
    check(close(fd) == 0);
    if (error == 0) check(std::rename(temp.c_str(), path.c_str()) == 0);
    if (error == 0) return 0;
    unlink(temp.c_str());
    errno = error;
    return -1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// noctila-hoja over all 20 slots, beside the program's own sheet formatting in the same run:
// the program writing the 20 sheets to files as its "Fichero" output does, then the command's
// work for a PDF of 20 pages (designed sheets and text pages) and for JSON, in the process
// and as a whole command run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "formats/save_file.h"
#include "hoja/hoja.h"
#include "host/system.h"
#include "model/catalogue.h"
#include "model/character.h"
#include "sheet/sheet.h"

extern char** environ;

namespace {

// A folder of 20 slot files of different characters, made once; the current directory.
const std::string& slot_folder() {
    static std::string folder;
    if (!folder.empty()) return folder;
    char pattern[] = "/tmp/noctila-hoja-bench-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::current_path(folder);
    load_trait_names();
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        Character c;
        character_defaults(&c);
        std::snprintf(c.name, sizeof c.name, "Personaje %d", slot);
        std::snprintf(c.chronicle, sizeof c.chronicle, "%s", "Crónica de la mesa"_cp437);
        c.clan = static_cast<int16_t>(slot % CLAN_COUNT);
        c.nature = static_cast<int16_t>(slot % NATURE_COUNT);
        c.demeanor = static_cast<int16_t>((slot * 5) % NATURE_COUNT);
        for (int i = 0; i < ATTRIBUTE_COUNT; ++i)
            c.attributes[i] = static_cast<int16_t>(1 + (slot + i) % 5);
        for (int i = 0; i < ABILITY_COUNT; ++i)
            c.abilities[i] = static_cast<int16_t>((slot * i) % 6);
        for (int i = 0; i < DISCIPLINE_COUNT; ++i)
            c.disciplines[i] = static_cast<int16_t>((slot + i) % 4);
        for (int i = 0; i < BACKGROUND_COUNT; ++i)
            c.backgrounds[i] = static_cast<int16_t>((slot * 3 + i) % 3);
        c.humanity = 7;
        c.willpower = 5;
        char name[SLOT_FILE_NAME_SIZE];
        slot_file_name(slot, name);
        write_character_file(name, "Mesa", c);
    }
    return folder;
}

// The file written as noctila-hoja writes it, through the program's file writer.
void write_out(const char* path, const std::string& bytes) {
    ReplacedFile out;
    if (replace_begin(path, &out, REPLACE_OR_STREAM) != 0) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out.file);
    replace_commit(&out);
}

std::vector<HojaEntry> read_all() {
    std::vector<HojaEntry> entries;
    for (const std::string& f : slot_files_here()) {
        HojaEntry e;
        if (read_entry(f.c_str(), &e) == SAVE_FILE_OK) entries.push_back(e);
    }
    return entries;
}

// The program's path: each character loaded, its sheet written to a file through
// write_sheet, the file closed.
void program_sheets_to_files(benchmark::State& state) {
    slot_folder();
    for (auto _ : state) {
        for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
            char name[SLOT_FILE_NAME_SIZE];
            slot_file_name(slot, name);
            read_character_file(name, &character);
            OutputStream out{std::fopen("hoja.txt", "wb"), 0, 0};
            write_sheet(&out, "\r\n");
            std::fclose(out.file);
        }
    }
}
BENCHMARK(program_sheets_to_files)
    ->Name("program: 20 sheets to files")
    ->Unit(benchmark::kMillisecond);

// The PDF of the 20 slots in either style, with its size per page beside the time.
void hoja_pdf(benchmark::State& state, HojaStyle style) {
    slot_folder();
    for (auto _ : state) {
        std::vector<HojaEntry> entries = read_all();
        std::string pdf, error;
        export_pdf(entries, PAPER_A4, style, &pdf, &error);
        write_out("mesa.pdf", pdf);
        benchmark::DoNotOptimize(pdf.size());
        state.counters["pages"] = static_cast<double>(entries.size());
        state.counters["KB_per_page"] =
            static_cast<double>(pdf.size()) / 1024.0 / static_cast<double>(entries.size());
    }
}
BENCHMARK_CAPTURE(hoja_pdf, sheet, STYLE_SHEET)
    ->Name("hoja: 20 slots to one PDF of designed sheets")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hoja_pdf, text, STYLE_TEXT)
    ->Name("hoja: 20 slots to one PDF of text pages")
    ->Unit(benchmark::kMillisecond);

void hoja_json(benchmark::State& state) {
    slot_folder();
    for (auto _ : state) {
        std::string json = export_json(read_all(), true);
        write_out("mesa.json", json);
        benchmark::DoNotOptimize(json.size());
    }
}
BENCHMARK(hoja_json)->Name("hoja: 20 slots to JSON")->Unit(benchmark::kMillisecond);

// The whole command as a player runs it: start-up, fonts, reading, writing.
void command(benchmark::State& state, const char* format, const char* output) {
    slot_folder();
    std::string program = HOJA_PROGRAM;
    for (auto _ : state) {
        std::vector<char*> argv = {program.data(), const_cast<char*>(format),
                                   const_cast<char*>("-o"), const_cast<char*>(output), nullptr};
        pid_t pid;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("noctila-hoja cannot be started");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("noctila-hoja failed");
            return;
        }
    }
}
BENCHMARK_CAPTURE(command, pdf, "--pdf", "mesa.pdf")
    ->Name("command: noctila-hoja --pdf (designed sheets), 20 slots")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(command, json, "--json", "mesa.json")
    ->Name("command: noctila-hoja --json, 20 slots")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path("/");
    if (!slot_folder().empty()) std::filesystem::remove_all(slot_folder());
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// noctila_art OUT_DIR [PREVIEW_DIR [ICON_DIR]]: writes the nine files the program needs into
// OUT_DIR, the same bytes on every run, PNG previews of the pictures and fonts into PREVIEW_DIR,
// and the icons into ICON_DIR.
#include <cstdio>
#include <fstream>
#include <string>

#include "artwork.h"
#include "icons.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: noctila_art OUT_DIR [PREVIEW_DIR]\n");
        return 2;
    }
    std::vector<ArtFile> files;
    if (make_artwork(&files) != 0) {
        std::fprintf(stderr, "noctila_art: cannot read the Hershey fonts in %s\n",
                     hershey_dir().c_str());
        return 1;
    }
    std::string out = argv[1];
    for (const ArtFile& f : files) {
        std::string path = out + "/" + f.name;
        std::string tmp = path + ".tmp";
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        o.close();
        if (!o || std::rename(tmp.c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "noctila_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (argc >= 3 && write_previews(files, out, argv[2]) != 0) {
        std::fprintf(stderr, "noctila_art: cannot write the previews in %s\n", argv[2]);
        return 1;
    }
    if (argc >= 4 && write_icons(argv[3]) != 0) {
        std::fprintf(stderr, "noctila_art: cannot write the icons in %s\n", argv[3]);
        return 1;
    }
    return 0;
}

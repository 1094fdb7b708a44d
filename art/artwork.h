// SPDX-License-Identifier: GPL-3.0-or-later
// The program's artwork, made from code: two fonts, five pictures, the driver file and
// the read-me.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hershey/hershey.h"

struct ArtFile {
    std::string name;
    std::string bytes;
};

// All nine files, in the order the program checks them. 0 on success.
int make_artwork(std::vector<ArtFile>* files);

// PNG previews of the pictures (in the palette each is shown with) and font samples.
// `game_dir` holds the files just written (the fonts are read back from there).
int write_previews(const std::vector<ArtFile>& files, const std::string& game_dir,
                   const std::string& preview_dir);

// The five PAN pictures: (file name, 64,768 bytes) in the order the program checks them.
#pragma once

#include <string>
#include <utility>
#include <vector>

int make_pictures(std::vector<std::pair<std::string, std::string>>* out);

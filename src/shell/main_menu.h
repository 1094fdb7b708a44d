// The program's spine: start-up checks, graphics, the main menu and its actions.
#pragma once

struct ResourceFile {
    const char* name;
    const char* missing_message;  // cp437
};

inline constexpr int RESOURCE_COUNT = 9;
extern const ResourceFile RESOURCE_FILES[RESOURCE_COUNT];

[[noreturn]] void main_menu();

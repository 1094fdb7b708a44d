// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_menu.h"

#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "common/dos_file.h"
#include "common/menu_layout.h"
#include "common/own_files.h"
#include "common/rect.h"
#include "creation/wizard.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "host/system.h"
#include "model/catalogue.h"
#include "model/character.h"
#include "sheet/output_sheet.h"
#include "shell/credits.h"
#include "storage/storage_dialog.h"
#include "texts/spoken_names.h"
#include "toolkit/fatal_exit.h"
#include "toolkit/input.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"

// Brings the program up, then loops between choosing a menu option and carrying it out. start_up
// checks the resource files, starts graphics, speech and fonts, and cuts the option images that
// the menu later draws. choose_action turns keys and clicks into an Action, and carry_out runs it
// and repaints the menu picture where a screen covered it. Options count from 1 in the selection
// and from 0 in the tables.
int16_t speech_asked = 0;
int16_t title_font = 0;
int16_t small_font = 0;
// Filled by start_up, which must run before put_option; MENU_OPTION_COUNT must not exceed the four
// places here.
MenuOption menu_options[4];

namespace {

const char* const OUT_OF_MEMORY = tr(TEXT_START_OUT_OF_MEMORY);

// NONE keeps choose_action waiting; any other value ends the wait.
enum Action { NONE, CREATE, FILES, PRINT, QUIT, CREDITS };

// Copies a screen rectangle, both corners included, into a new block sized by imagesize. The
// caller keeps the block.
uint8_t* cut_image(int x1, int y1, int x2, int y2) {
    uint8_t* block = new (std::nothrow) uint8_t[imagesize(x1, y1, x2, y2)];
    if (block == nullptr) fatal_exit(OUT_OF_MEMORY);
    getimage(x1, y1, x2, y2, block);
    return block;
}

// 0 when the resource file holds what the program will take from it: a driver with its
// signature, a font the library can install, a whole picture. The read-me only has to exist.
int check_resource(const char* name) {
    std::string n = name;
    // Compares the last k characters: "MARMOL.PAN" has 10, so ".pan" is held against the text from
    // index 6. The size test keeps the pointer from starting before a shorter name.
    auto ends_with = [&n](const char* ext) {
        size_t k = std::strlen(ext);
        return n.size() >= k && same_dos_text(n.c_str() + n.size() - k, ext);
    };
    if (ends_with(".bgi")) return check_driver_file(name);
    if (ends_with(".chr")) return check_font_file(name);
    if (ends_with(".pan")) return check_pan_file(name);
    return 0;
}

// The unsigned char cast matters for bytes above 127, which a signed char makes negative and
// toupper does not accept.
std::string upper_case(const char* name) {
    std::string upper;
    for (const char* p = name; *p; ++p)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return upper;
}

// The read-me's (README_FILE) missing message ends with a plea of its own.
// "Error: No se encontró el fichero "MARMOL.PAN".", the name as DOS showed it.
const char* missing_message(const char* name) {
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    static std::string message;
    message = tr(TEXT_START_FILE_MISSING) + upper_case(name) + tr(TEXT_START_FILE_MISSING_END);
    if (same_dos_text(name, README_FILE)) {
        message += tr(TEXT_START_FILE_MISSING_JOKE);
    }
    return message.c_str();
}

// "Error: El fichero "NOCTILA.PAN" está dañado.", in the style of the missing-file messages.
const char* damaged_message(const char* name) {
    static std::string message;
    message = tr(TEXT_START_FILE_DAMAGED) + upper_case(name) + tr(TEXT_START_FILE_DAMAGED_END);
    return message.c_str();
}

}  // namespace

void start_up() {
    // Tested in this order before anything else happens.
    for (const ResourceFile& r : RESOURCE_FILES) {
        // Existence comes first, so an absent file is reported as missing and not as damaged.
        if (!dos_file_exists(r.name)) fatal_exit(missing_message(r.name));
        // A file that is there but damaged (cut short, not a regular file) would otherwise
        // leave the whole run black, or the text unreadable, with no word why.
        if (check_resource(r.name) != 0) fatal_exit(damaged_message(r.name));
    }
    if (init_graphics() != 0) fatal_exit(tr(TEXT_START_NO_VGA));
    host_set_quit_handler([] { fatal_exit(""); });
    host_start_speech(speech_asked);
    int16_t status, buttons;
    mouse_reset(&status, &buttons);
    seed_random(static_cast<uint32_t>(host_time_seconds()));
    setfillstyle(SOLID_FILL, COLOUR_BLACK);
    setbkcolor(COLOUR_BLACK);
    setcolor(31);
    // installuserfont gives the number settextstyle needs, so both fonts are installed before any
    // text style uses them.
    title_font = static_cast<int16_t>(installuserfont(TITLE_FONT_FILE));
    small_font = static_cast<int16_t>(installuserfont(SMALL_FONT_FILE));
    setusercharsize(2, 3, 2, 2);
    settextstyle(title_font, HORIZ_DIR, 4);

    // Both buffers must be set before the first load_pan and show_buffer below.
    video_memory = vga_memory;
    screen_buffer = new (std::nothrow) ScreenBuffer();  // zero-filled
    if (screen_buffer == nullptr) fatal_exit(OUT_OF_MEMORY);

    // Black out the palette while the option images are cut from the sheet.
    uint8_t black[PALETTE_BYTES] = {};
    set_palette(black);
    load_pan(MENU_OPTIONS_PICTURE, 0, screen_buffer->pixels);
    // getimage reads from the screen, so the sheet has to be displayed before cutting. The black
    // palette stays until show_title loads its own.
    show_buffer(video_memory, screen_buffer->pixels);
    for (int k = 0; k < MENU_OPTION_COUNT; ++k) {
        // Both images of an option share a source row. The bottom edge is r + MENU_IMAGE_HEIGHT -
        // 1 because the corners are inclusive.
        int r = MENU_LAYOUT[k].source_row;
        menu_options[k].plain_image =
            cut_image(MENU_PLAIN_X1, r, MENU_PLAIN_X2, r + MENU_IMAGE_HEIGHT - 1);
        menu_options[k].highlighted_image =
            cut_image(MENU_HIGHLIGHT_X1, r, MENU_HIGHLIGHT_X2, r + MENU_IMAGE_HEIGHT - 1);
        menu_options[k].x = static_cast<int16_t>(MENU_LAYOUT[k].x);
        menu_options[k].y = static_cast<int16_t>(MENU_LAYOUT[k].y);
    }
}

namespace {

// selection counts from 1. COPY_PUT replaces the pixels below, so either image fully covers the
// other.
void put_option(int selection, bool highlighted) {
    const MenuOption& o = menu_options[selection - 1];
    putimage(o.x, o.y, highlighted ? o.highlighted_image : o.plain_image, COPY_PUT);
}

// This wipes the highlight too; choose_action draws it again on entry.
void show_menu_picture() {
    load_pan(MENU_PICTURE, 0, screen_buffer->pixels);
    show_buffer(video_memory, screen_buffer->pixels);
}

// The option whose mouse area holds the release point, or 0.
int option_at(int x, int y) {
    for (int k = 0; k < MENU_OPTION_COUNT; ++k) {
        const MenuOptionLayout& o = MENU_LAYOUT[k];
        if (contains(Rect{o.mouse_x1, o.mouse_y1, o.mouse_x2, o.mouse_y2}, x, y)) return k + 1;
    }
    return 0;
}

// The option whose letter was typed, in either case, or 0.
int option_of_letter(KeyCode k) {
    for (int i = 0; i < MENU_OPTION_COUNT; ++i) {
        char letter = MENU_LAYOUT[i].hotkey;
        // The hotkey must be a capital for the second test: 'C' gives 67 - 65 + 97 = 99, which is
        // 'c'.
        if (k == letter || k == letter - 'A' + 'a') return i + 1;
    }
    return 0;
}

// Everything but 1 to 3 falls to QUIT, so the fourth option needs no case.
Action action_of(int selection) {
    switch (selection) {
        case 1:
            return CREATE;
        case 2:
            return FILES;
        case 3:
            return PRINT;
        default:
            return QUIT;
    }
}

void create_or_edit() {
    // With no character there is nothing to lose, so the question is skipped and the answer taken
    // as 'S'. 'X' goes back with the character untouched; any other answer edits the existing one.
    char answer = character_exists == 1 ? ask_yes_no(tr(TEXT_MENU_NEW_CHARACTER)) : 'S';
    if (answer == 'X') return;
    if (answer == 'S') {
        reset_character();
        editing_existing = 0;
    } else {
        editing_existing = 1;
    }
    // Runs for a new and an edited character alike, before the wizard opens.
    set_generation_from_background(&character);
    creation_wizard();
    show_menu_picture();
}

// Any answer but 'S' returns to the menu loop.
void quit_if_confirmed() {
    if (ask_yes_no(tr(TEXT_MENU_QUIT)) != 'S') return;
    show_farewell();
    fatal_exit("");
}

// The menu's name is said only on opening; later moves say just the option.
void say_menu(int selection, bool opening) {
    Utterance u;
    utterance_clear(&u);
    if (opening) {
        utterance_add(&u, MAIN_MENU_NAME);
        utterance_end_sentence(&u);
    }
    utterance_add(&u, MENU_OPTION_WORDS[selection - 1]);
    say(u);
}

// The page reader while the menu waits: `context` is the lit option.
void read_menu(const void* context) {
    // The context points at the live selection, so the reader names the option lit at that moment.
    int selection = *static_cast<const int*>(context);
    Utterance u;
    utterance_clear(&u);
    utterance_add(&u, MAIN_MENU_NAME);
    utterance_add(&u, ": ");
    for (int k = 0; k < MENU_OPTION_COUNT; ++k) {
        utterance_add(&u, MENU_OPTION_WORDS[k]);
        utterance_add(&u, k + 1 < MENU_OPTION_COUNT ? ", " : ". ");
    }
    utterance_add(&u, tr(TEXT_MENU_CHOSEN));
    utterance_add(&u, MENU_OPTION_WORDS[selection - 1]);
    say(u);
}

// Waits on the menu, moving the highlight, until an option is chosen.
Action choose_action(int* selection) {
    // Remembers which option is lit on the screen, so that a change can unlight the right one.
    int drawn = *selection;
    mouse_hide();
    put_option(*selection, true);
    mouse_show();
    say_menu(*selection, true);
    // The former reader is kept and put back on leaving, so read_menu serves only while the menu
    // waits.
    HostPageReader page_reader = host_set_page_reader({read_menu, selection});
    Action action = NONE;
    while (action == NONE) {
        KeyCode k = wait_input();
        // A reference to the caller's variable, so the highlight is still on the same option when
        // the menu comes back.
        int& chosen = *selection;
        // A letter only moves the highlight; Enter is still needed to act.
        if (int letter = option_of_letter(k); letter != 0) {
            chosen = letter;
        } else if (k == KEY_UP) {
            // Goes round: up from option 1 lands on the last one, and down from the last on 1.
            chosen = chosen == 1 ? MENU_OPTION_COUNT : chosen - 1;
        } else if (k == KEY_DOWN) {
            chosen = chosen == MENU_OPTION_COUNT ? 1 : chosen + 1;
        } else if (k == KEY_ENTER) {
            action = action_of(chosen);
        } else if (k == KEY_ESC) {
            action = QUIT;
        } else if (k == KEY_F1) {
            action = CREDITS;
        } else if (k == MOUSE_CLICK && mouse_buttons == MOUSE_LEFT_BUTTON) {
            // A click on an option both lights and chooses it; one outside all the areas changes
            // nothing.
            int hit = option_at(mouse_x, mouse_y);
            if (hit != 0) {
                chosen = hit;
                action = action_of(hit);
            }
        }
        // Runs even when a click has already set the action, so the clicked option is lit before
        // it is carried out. The pointer is hidden while the images change beneath it.
        if (chosen != drawn) {
            mouse_hide();
            put_option(drawn, false);
            put_option(chosen, true);
            mouse_show();
            drawn = chosen;
            say_menu(chosen, false);
        }
    }
    host_set_page_reader(page_reader);
    return action;
}

void carry_out(Action action) {
    switch (action) {
        case CREATE:
            create_or_edit();
            break;
        case FILES:
            storage_dialog();
            show_menu_picture();
            break;
        case PRINT:
            if (character_exists == 1) {
                output_sheet();
                show_menu_picture();
            } else {
                // Only a message box appears here, so the menu picture is not reloaded.
                beep();
                show_message(NO_CHARACTER_MESSAGE);
            }
            break;
        case QUIT:
            quit_if_confirmed();
            break;
        case CREDITS:
            // show_credits shows the pointer again itself and ends on the menu picture.
            mouse_hide();
            show_credits();
            break;
        case NONE:
            break;
    }
}

}  // namespace

// start_up must come first: the credits need its fonts and screen buffer. The loop has no exit of
// its own; a confirmed quit leaves through fatal_exit.
void main_menu() {
    start_up();
    show_credits();
    reset_character();
    int selection = 1;
    for (;;)
        carry_out(choose_action(&selection));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog: 20 slots with their labels and the bar "Cargar", "Grabar", "Borrar",
// "Cancelar", run on the toolkit's own input functions.
#include "storage/storage_dialog.h"

#include <cstring>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "common/own_files.h"
#include "common/rect.h"
#include "formats/save_file.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "host/system.h"
#include "model/character.h"
#include "texts/spoken_names.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/line_editor.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"

namespace {

// Where the user is: editing a slot's label, on the button bar, or carrying out a command.
enum StorageState : int16_t { STATE_CLOSED, STATE_SLOTS, STATE_BUTTONS, STATE_COMMAND };

enum StorageCommand : int16_t {
    COMMAND_NONE,
    COMMAND_LOAD,
    COMMAND_SAVE,
    COMMAND_DELETE,
    COMMAND_CANCEL
};

// The bar's buttons, numbered 1..BUTTON_COUNT from the left.
struct Button {
    int x1, x2, caption_x;
    const char* caption;
    StorageCommand command;
};
constexpr int BUTTON_COUNT = 4;
const Button BUTTONS[BUTTON_COUNT] = {{27, 83, 38, tr(TEXT_STORAGE_LOAD), COMMAND_LOAD},
                                      {93, 153, 107, tr(TEXT_STORAGE_SAVE), COMMAND_SAVE},
                                      {163, 218, 175, tr(TEXT_STORAGE_DELETE), COMMAND_DELETE},
                                      {227, 287, 235, tr(TEXT_STORAGE_CANCEL), COMMAND_CANCEL}};

StorageCommand command_of(int button) {
    return BUTTONS[button - 1].command;
}

// One opening of the dialog: its slot table and where the user is. It lives only while the
// dialog is open.
struct StorageDialog {
    SaveSlot slots[SLOT_COUNT + 1];  // 1..20
    int current = 1;
    KeyCode last_key = 0;
    StorageCommand command = COMMAND_NONE;
    int button = 1;
    bool named = false;       // the dialog's name has been said
    bool on_buttons = false;  // the button bar has the focus
};

// "Ranura 3: Drusila", "Ranura 4: vacía".
void add_slot(Utterance* u, const StorageDialog& d, int slot) {
    utterance_add(u, tr(TEXT_STORAGE_SLOT));
    utterance_add_number(u, slot);
    utterance_add(u, ": ");
    const SaveSlot& s = d.slots[slot];
    utterance_add(u, s.slot_label[0] != 0 ? s.slot_label : tr(TEXT_STORAGE_SLOT_EMPTY));
    utterance_end_sentence(u);
}

void say_slot(StorageDialog& d) {
    Utterance u;
    utterance_clear(&u);
    if (!d.named) {
        utterance_add(&u, STORAGE_DIALOG_NAME);
        utterance_end_sentence(&u);
        d.named = true;
    }
    add_slot(&u, d, d.current);
    say(u);
}

void say_button(int button) {
    Utterance u;
    utterance_clear(&u);
    utterance_add_label(&u, BUTTONS[button - 1].caption);
    utterance_add(&u, tr(TEXT_STORAGE_BUTTON));
    say(u);
}

// The page reader while the dialog is open: `context` is the dialog.
void read_dialog(const void* context) {
    const StorageDialog& d = *static_cast<const StorageDialog*>(context);
    Utterance u;
    utterance_clear(&u);
    utterance_add(&u, STORAGE_DIALOG_NAME);
    utterance_end_sentence(&u);
    for (int s = 1; s <= SLOT_COUNT; ++s)
        add_slot(&u, d, s);
    utterance_add(&u, tr(TEXT_STORAGE_BUTTONS));
    for (int b = 1; b <= 4; ++b) {
        utterance_add(&u, BUTTONS[b - 1].caption);
        utterance_add(&u, b < 4 ? ", " : ". ");
    }
    if (d.on_buttons) {
        utterance_add(&u, tr(TEXT_STORAGE_ON_BUTTON));
        utterance_add(&u, BUTTONS[d.button - 1].caption);
    } else {
        utterance_add(&u, tr(TEXT_STORAGE_ON_SLOT));
        utterance_add_number(&u, d.current);
    }
    say(u);
}

// The slots stand in two columns: 1 to SLOTS_PER_COLUMN, then the rest up to SLOT_COUNT.
constexpr int SLOTS_PER_COLUMN = SLOT_COUNT / 2;

int label_x(int slot) {
    return slot <= SLOTS_PER_COLUMN ? 70 : 175;
}
int label_y(int slot) {
    return 29 + 14 * ((slot - 1) % SLOTS_PER_COLUMN);
}

// The slot's panel, which is also its label's edit area and its mouse area.
Rect slot_panel(int slot) {
    int x = label_x(slot), y = label_y(slot);
    return Rect{x - 7, y + 1, x + 76, y + 12};
}

Rect button_area(int button) {
    const Button& b = BUTTONS[button - 1];
    return Rect{b.x1, 180, b.x2, 191};
}

// A label read from a file may be wider than its panel: it is drawn inside the panel only.
void draw_label(const StorageDialog& d, int slot, int colour) {
    setcolor(colour);
    Rect saved = clip_to_panel(slot_panel(slot));
    print_at(label_x(slot), label_y(slot), "%s", d.slots[slot].slot_label);
    restore_clip(saved);
}

void draw_caption(int button, int colour) {
    const Button& b = BUTTONS[button - 1];
    setcolor(colour);
    print_at(b.caption_x, 179, "%s", b.caption);
}

// Blanks the label on its panel and forgets it.
void erase_label(StorageDialog& d, int slot) {
    draw_label(d, slot, COLOUR_PANEL_FACE);
    d.slots[slot].slot_label[0] = 0;
}

int slot_at(int x, int y) {
    for (int s = 1; s <= SLOT_COUNT; ++s) {
        if (contains(slot_panel(s), x, y)) return s;
    }
    return 0;
}

int button_at(int x, int y) {
    for (int b = 1; b <= BUTTON_COUNT; ++b) {
        if (contains(button_area(b), x, y)) return b;
    }
    return 0;
}

// Reads the slot's label from its file; one that cannot be read shows as "Error".
void read_label(StorageDialog& d, int s) {
    SaveSlot& slot = d.slots[s];
    if (read_slot_label(slot.file_name, slot.slot_label) == 0) return;
    beep();
    show_message(tr(TEXT_STORAGE_READ_ERROR));
    static_assert(text_longest(TEXT_STORAGE_SLOT_ERROR) < sizeof slot.slot_label);
    std::strcpy(slot.slot_label, tr(TEXT_STORAGE_SLOT_ERROR));
}

void open_dialog(StorageDialog& d) {
    load_pan(MARBLE_PICTURE, 0, screen_buffer->pixels);
    show_buffer(video_memory, screen_buffer->pixels);
    for (int s = 1; s <= SLOT_COUNT; ++s) {
        Rect r = slot_panel(s);
        draw_panel(r.x1, r.y1, r.x2, r.y2, video_memory);
    }
    for (const Button& b : BUTTONS) {
        draw_panel(b.x1, 180, b.x2, 192, video_memory);
        shadow_text(b.caption_x, 179, b.caption, COLOUR_TEXT, COLOUR_BLACK);
    }
    for (int s = 1; s <= SLOT_COUNT; ++s) {
        SaveSlot& slot = d.slots[s];
        slot_file_name(s, slot.file_name);
        slot.slot_label[0] = 0;
        slot.missing = dos_file_exists(slot.file_name) ? 0 : 1;
        if (!slot.missing) read_label(d, s);
        draw_label(d, s, COLOUR_DARK_EDGE);
    }
}

// What is on the disk now, not what was there when the dialog opened: another program in
// the same folder may have written or removed the file meanwhile.
void probe_slot(SaveSlot& slot) {
    slot.missing = dos_file_exists(slot.file_name) ? 0 : 1;
}

StorageState missing_file(StorageDialog& d, int s) {
    beep();
    show_message(tr(TEXT_STORAGE_NO_FILE));
    erase_label(d, s);
    return STATE_SLOTS;
}

StorageState load_slot(StorageDialog& d, int s) {
    if (d.slots[s].missing) return missing_file(d, s);
    if (read_character_file(d.slots[s].file_name, &character) != 0) {
        show_message(tr(TEXT_STORAGE_LOAD_ERROR));
        return STATE_CLOSED;
    }
    character_exists = 1;
    character_unranked = 0;
    return STATE_CLOSED;
}

StorageState save_slot(StorageDialog& d, int s) {
    SaveSlot& slot = d.slots[s];
    if (!character_exists) {
        beep();
        show_message(NO_CHARACTER_MESSAGE);
        return STATE_SLOTS;
    }
    if (slot.slot_label[0] == 0) {
        beep();
        show_message(tr(TEXT_STORAGE_BAD_NAME));
        return STATE_SLOTS;
    }
    if (!slot.missing && ask_yes_no(tr(TEXT_STORAGE_OVERWRITE)) != 'S') {
        // The file keeps its label, and the slot shows it again instead of the one typed.
        draw_label(d, s, COLOUR_PANEL_FACE);
        read_label(d, s);
        draw_label(d, s, COLOUR_TEXT);
        return STATE_BUTTONS;
    }
    if (write_character_file(slot.file_name, slot.slot_label, character) != 0) {
        beep();
        show_message(tr(TEXT_STORAGE_CREATE_ERROR));
    }
    return STATE_CLOSED;
}

StorageState delete_slot(StorageDialog& d, int s) {
    if (d.slots[s].missing) return missing_file(d, s);
    if (ask_yes_no(tr(TEXT_STORAGE_DELETE_SURE)) == 'S') {
        // The slot is forgotten only once its file is really gone.
        if (system_remove_file(dos_file_name(d.slots[s].file_name).c_str()) != 0) {
            beep();
            show_message(tr(TEXT_STORAGE_DELETE_ERROR));
        } else {
            d.slots[s].missing = 1;
            erase_label(d, s);
        }
    }
    return STATE_BUTTONS;
}

// The slot list acting on a left click: a slot becomes the current one, a button chooses
// its command. Gives true when the pass is over.
bool click_in_slot_list(StorageDialog& d, StorageState* state) {
    if (mouse_buttons != MOUSE_LEFT_BUTTON) return false;
    int s = slot_at(mouse_x, mouse_y);
    int b = button_at(mouse_x, mouse_y);
    if (s != 0) {
        d.current = s;
        return false;
    }
    if (b == 0) return false;
    if (command_of(b) == COMMAND_CANCEL) draw_caption(b, COLOUR_HIGHLIGHT);
    d.command = command_of(b);
    d.button = b;
    *state = STATE_COMMAND;
    return true;
}

// The slot list: acts on the key that ended the last edit, then edits the current slot's label.
StorageState slot_list(StorageDialog& d) {
    int& current = d.current;
    draw_label(d, current, COLOUR_DARK_EDGE);
    KeyCode key = d.last_key;
    d.last_key = 0;
    StorageState next = STATE_SLOTS;
    switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT:
            current = current <= SLOTS_PER_COLUMN ? current + SLOTS_PER_COLUMN
                                                  : current - SLOTS_PER_COLUMN;
            break;
        case KEY_UP:
            // Up and down go round within the column.
            current = current == 1                      ? SLOTS_PER_COLUMN
                      : current == SLOTS_PER_COLUMN + 1 ? SLOT_COUNT
                                                        : current - 1;
            break;
        case KEY_DOWN:
            current = current == SLOTS_PER_COLUMN ? 1
                      : current == SLOT_COUNT     ? SLOTS_PER_COLUMN + 1
                                                  : current + 1;
            break;
        case KEY_ENTER:
        case KEY_TAB:
            return STATE_BUTTONS;
        case KEY_ESC:
            return STATE_CLOSED;
        case MOUSE_CLICK:
            if (click_in_slot_list(d, &next)) return next;
            break;
        default:
            break;
    }
    draw_label(d, current, COLOUR_HIGHLIGHT);
    say_slot(d);
    Rect r = slot_panel(current);
    d.last_key =
        edit_line(label_x(current), label_y(current), d.slots[current].slot_label,
                  SLOT_LABEL_LENGTH, COLOUR_HIGHLIGHT, COLOUR_PANEL_FACE, r.x1, r.y1, r.x2, r.y2);
    return STATE_SLOTS;
}

// The button bar, until a command is chosen or the user goes back to the slots.
StorageState button_bar(StorageDialog& d) {
    draw_label(d, d.current, COLOUR_TEXT);
    int& button = d.button;
    button = 1;
    draw_caption(button, COLOUR_HIGHLIGHT);
    say_button(button);
    d.on_buttons = true;
    StorageState next = STATE_BUTTONS;
    bool chosen = false;
    while (!chosen && next == STATE_BUTTONS) {
        int before = button;
        switch (wait_input()) {
            case KEY_TAB:
            case KEY_RIGHT:
                button = button == BUTTON_COUNT ? 1 : button + 1;
                break;
            case KEY_SHIFT_TAB:
            case KEY_LEFT:
                button = button == 1 ? BUTTON_COUNT : button - 1;
                break;
            case KEY_ENTER:
                chosen = true;
                break;
            case KEY_ESC:
                next = STATE_SLOTS;
                break;
            case MOUSE_CLICK: {
                int b = mouse_buttons == MOUSE_LEFT_BUTTON ? button_at(mouse_x, mouse_y) : 0;
                if (b == 0) {
                    next = STATE_SLOTS;
                    break;
                }
                draw_caption(button, COLOUR_TEXT);
                button = b;
                if (command_of(b) == COMMAND_CANCEL) draw_caption(b, COLOUR_HIGHLIGHT);
                chosen = true;
                break;
            }
            default:
                break;
        }
        if (button != before) {
            draw_caption(before, COLOUR_TEXT);
            draw_caption(button, COLOUR_HIGHLIGHT);
            say_button(button);
        }
    }
    draw_caption(button, COLOUR_TEXT);
    d.on_buttons = false;
    if (!chosen) return next;
    d.command = command_of(button);
    return STATE_COMMAND;
}

// Carries out the chosen command, the one of button d.button, on the current slot.
StorageState run_command(StorageDialog& d) {
    draw_label(d, d.current, COLOUR_TEXT);
    for (int b = 1; b <= BUTTON_COUNT; ++b)
        draw_caption(b, COLOUR_TEXT);
    if (d.command != COMMAND_CANCEL) draw_caption(d.button, COLOUR_HIGHLIGHT);
    StorageState next = STATE_CLOSED;
    if (d.command != COMMAND_CANCEL) probe_slot(d.slots[d.current]);
    switch (d.command) {
        case COMMAND_LOAD:
            next = load_slot(d, d.current);
            break;
        case COMMAND_SAVE:
            next = save_slot(d, d.current);
            break;
        case COMMAND_DELETE:
            next = delete_slot(d, d.current);
            break;
        default:
            break;
    }
    if (next != STATE_CLOSED) draw_caption(d.button, COLOUR_TEXT);
    return next;
}

}  // namespace

void storage_dialog() {
    StorageDialog d;
    open_dialog(d);
    HostPageReader page_reader = host_set_page_reader({read_dialog, &d});
    StorageState state = STATE_SLOTS;
    while (state != STATE_CLOSED) {
        switch (state) {
            case STATE_SLOTS:
                state = slot_list(d);
                break;
            case STATE_BUTTONS:
                state = button_bar(d);
                break;
            case STATE_COMMAND:
                state = run_command(d);
                break;
            default:
                state = STATE_CLOSED;
                break;
        }
    }
    host_set_page_reader(page_reader);
}

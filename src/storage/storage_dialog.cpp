// The file dialog: 20 slots with their labels and the bar "Cargar", "Grabar", "Borrar",
// "Cancelar", run on the toolkit's own input functions.
#include "storage/storage_dialog.h"

#include <unistd.h>
#include "common/colour_roles.h"

#include <cstring>

#include "common/cp437.h"
#include "common/dos_file.h"
#include "graphics/graphics.h"
#include "model/character.h"
#include "storage/save_file.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/line_editor.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"

namespace {

using StorageState = int16_t;
constexpr StorageState STATE_CLOSED = 0, STATE_SLOTS = 1, STATE_BUTTONS = 3, STATE_COMMAND = 4;

using StorageCommand = int16_t;
constexpr StorageCommand COMMAND_LOAD = 1, COMMAND_SAVE = 2, COMMAND_DELETE = 3, COMMAND_CANCEL = 4;

struct Button {
    int x1, x2, caption_x;
    const char* caption;
};
constexpr Button BUTTONS[4] = {{27, 83, 38, "Cargar"},
                               {93, 153, 107, "Grabar"},
                               {163, 218, 175, "Borrar"},
                               {227, 287, 235, "Cancelar"}};

SaveSlot slots[SLOT_COUNT + 1];  // 1..20

int label_x(int slot) {
    return slot <= 10 ? 70 : 175;
}
int label_y(int slot) {
    return 29 + 14 * ((slot - 1) % 10);
}

void draw_label(int slot, int colour) {
    setcolor(colour);
    print_at(label_x(slot), label_y(slot), "%s", slots[slot].slot_label);
}

void draw_caption(int button, int colour) {
    const Button& b = BUTTONS[button - 1];
    setcolor(colour);
    print_at(b.caption_x, 179, "%s", b.caption);
}

// Blanks the label on its panel and forgets it.
void erase_label(int slot) {
    draw_label(slot, COLOUR_PANEL_FACE);
    slots[slot].slot_label[0] = 0;
}

int slot_at(int x, int y) {
    for (int s = 1; s <= SLOT_COUNT; ++s) {
        int x1 = label_x(s) - 7, y1 = label_y(s) + 1;
        if (x >= x1 && x <= x1 + 83 && y >= y1 && y <= y1 + 11) return s;
    }
    return 0;
}

int button_at(int x, int y) {
    if (y < 180 || y > 191) return 0;
    for (int b = 1; b <= 4; ++b) {
        if (x >= BUTTONS[b - 1].x1 && x <= BUTTONS[b - 1].x2) return b;
    }
    return 0;
}

void open_dialog() {
    load_pan("Marmol.pan", 0, screen_buffer->pixels);
    show_buffer(video_memory, screen_buffer->pixels);
    for (int s = 1; s <= SLOT_COUNT; ++s) {
        int x = label_x(s), y = label_y(s);
        draw_panel(x - 7, y + 1, x + 76, y + 12, video_memory);
    }
    for (const Button& b : BUTTONS) {
        draw_panel(b.x1, 180, b.x2, 192, video_memory);
        shadow_text(b.caption_x, 179, b.caption, COLOUR_TEXT, COLOUR_BLACK);
    }
    for (int s = 1; s <= SLOT_COUNT; ++s) {
        SaveSlot& slot = slots[s];
        slot_file_name(s, slot.file_name);
        slot.slot_label[0] = 0;
        slot.missing = dos_file_exists(slot.file_name) ? 0 : 1;
        if (!slot.missing && read_slot_label(slot.file_name, slot.slot_label) != 0) {
            beep();
            show_message("Error de lectura");
            std::strcpy(slot.slot_label, "Error");
        }
        draw_label(s, COLOUR_DARK_EDGE);
    }
}

// Load. Gives the state that follows.
StorageState load_slot(int s) {
    if (slots[s].missing) {
        beep();
        show_message("Fichero inexistente");
        erase_label(s);
        return STATE_SLOTS;
    }
    if (read_character_file(slots[s].file_name, &character) != 0) {
        show_message("Error al leer el fichero");
        return STATE_CLOSED;
    }
    character_exists = 1;
    return STATE_CLOSED;
}

StorageState save_slot(int s) {
    if (!character_exists) {
        beep();
        show_message(NO_CHARACTER_MESSAGE);
        return STATE_SLOTS;
    }
    if (slots[s].slot_label[0] == 0) {
        beep();
        show_message("Nombre incorrecto");
        return STATE_SLOTS;
    }
    if (slots[s].missing) {
        slots[s].missing = 0;
    } else if (ask_yes_no("¿Sobreescribir fichero?"_cp437) != 'S') {
        return STATE_BUTTONS;
    }
    if (write_character_file(slots[s].file_name, slots[s].slot_label, character) != 0) {
        beep();
        show_message("Error al crear el fichero");
    }
    return STATE_CLOSED;
}

StorageState delete_slot(int s) {
    if (slots[s].missing) {
        beep();
        show_message("Fichero inexistente");
        erase_label(s);
        return STATE_SLOTS;
    }
    if (ask_yes_no("¿ Seguro que deseas borrarlo ?"_cp437) == 'S') {
        // The slot is forgotten only once its file is really gone.
        if (unlink(dos_file_name(slots[s].file_name).c_str()) != 0) {
            beep();
            show_message("Error al borrar el fichero");
        } else {
            slots[s].missing = 1;
            erase_label(s);
        }
    }
    return STATE_BUTTONS;
}

}  // namespace

void storage_dialog() {
    open_dialog();
    int current = 1;
    KeyCode last_key = 0;
    StorageState state = STATE_SLOTS;
    StorageCommand command = 0;
    int button = 1;
    while (state > STATE_CLOSED) {
        if (state == STATE_SLOTS) {
            draw_label(current, COLOUR_DARK_EDGE);
            bool pass_over = false;
            switch (last_key) {
                case KEY_LEFT:
                case KEY_RIGHT:
                    current = current <= 10 ? current + 10 : current - 10;
                    break;
                case KEY_UP:
                    current = current == 1 ? 10 : current == 11 ? 20 : current - 1;
                    break;
                case KEY_DOWN:
                    current = current == 10 ? 1 : current == 20 ? 11 : current + 1;
                    break;
                case KEY_ENTER:
                case KEY_TAB:
                    state = STATE_BUTTONS;
                    pass_over = true;
                    break;
                case KEY_ESC:
                    state = STATE_CLOSED;
                    pass_over = true;
                    break;
                case MOUSE_CLICK:
                    if (mouse_buttons == 1) {
                        int s = slot_at(mouse_x, mouse_y);
                        int b = button_at(mouse_x, mouse_y);
                        if (s != 0) {
                            current = s;
                        } else if (b != 0) {
                            if (b == COMMAND_CANCEL) draw_caption(b, COLOUR_HIGHLIGHT);
                            command = static_cast<StorageCommand>(b);
                            button = b;
                            state = STATE_COMMAND;
                            pass_over = true;
                        }
                    }
                    break;
                default:
                    break;
            }
            last_key = 0;
            if (pass_over) continue;
            draw_label(current, COLOUR_HIGHLIGHT);
            last_key = edit_line(label_x(current), label_y(current), slots[current].slot_label,
                                 SLOT_LABEL_LENGTH, COLOUR_HIGHLIGHT, COLOUR_PANEL_FACE,
                                 label_x(current) - 7, label_y(current) + 1, label_x(current) + 76,
                                 label_y(current) + 12);
        } else if (state == STATE_BUTTONS) {
            draw_label(current, COLOUR_TEXT);
            button = 1;
            draw_caption(button, COLOUR_HIGHLIGHT);
            bool chosen = false;
            while (!chosen && state == STATE_BUTTONS) {
                int before = button;
                KeyCode k = wait_input();
                switch (k) {
                    case KEY_TAB:
                    case KEY_RIGHT:
                        button = button == 4 ? 1 : button + 1;
                        break;
                    case KEY_SHIFT_TAB:
                    case KEY_LEFT:
                        button = button == 1 ? 4 : button - 1;
                        break;
                    case KEY_ENTER:
                        chosen = true;
                        break;
                    case KEY_ESC:
                        state = STATE_SLOTS;
                        break;
                    case MOUSE_CLICK: {
                        int b = mouse_buttons == 1 ? button_at(mouse_x, mouse_y) : 0;
                        if (b != 0) {
                            draw_caption(button, COLOUR_TEXT);
                            button = b;
                            if (b == COMMAND_CANCEL) draw_caption(b, COLOUR_HIGHLIGHT);
                            chosen = true;
                        } else {
                            state = STATE_SLOTS;
                        }
                        break;
                    }
                    default:
                        break;
                }
                if (button != before) {
                    draw_caption(before, COLOUR_TEXT);
                    draw_caption(button, COLOUR_HIGHLIGHT);
                }
            }
            draw_caption(button, COLOUR_TEXT);
            if (chosen) {
                command = static_cast<StorageCommand>(button);
                state = STATE_COMMAND;
            }
        } else {
            draw_label(current, COLOUR_TEXT);
            for (int b = 1; b <= 4; ++b)
                draw_caption(b, COLOUR_TEXT);
            if (command != COMMAND_CANCEL) draw_caption(command, COLOUR_HIGHLIGHT);
            switch (command) {
                case COMMAND_LOAD:
                    state = load_slot(current);
                    break;
                case COMMAND_SAVE:
                    state = save_slot(current);
                    break;
                case COMMAND_DELETE:
                    state = delete_slot(current);
                    break;
                default:
                    state = STATE_CLOSED;
                    break;
            }
            if (state != STATE_CLOSED) draw_caption(command, COLOUR_TEXT);
        }
    }
}

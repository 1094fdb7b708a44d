// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/form_speech.h"

#include "common/cp437.h"
#include "model/catalogue.h"
#include "texts/texts.h"
#include "toolkit/speech.h"

namespace {

// The points a rating's steps are paid from: a rating that pays a linked counter spends the
// counter's points; any other spends its pool.
const int16_t* points_of(const FormControl& c) {
    if (c.kind != DOT_RATING) return nullptr;
    if (c.mode == RATING_LINKED && c.counter.step < 0 && c.counter.value != nullptr) {
        return c.counter.value;
    }
    return c.pool;
}

// What one dot costs from points_of: more than one where the dots are bought with a counter.
int price_of(const FormControl& c) {
    if (c.mode == RATING_LINKED && c.counter.step < 0 && c.counter.value != nullptr) {
        return -c.counter.step;
    }
    return 1;
}

const char* pool_name(const FormWords& words, const int16_t* pool) {
    for (int i = 0; i < words.pool_count; ++i) {
        if (words.pools[i] == pool) return words.pool_names[i];
    }
    return nullptr;
}

// " 7 puntos", " 1 punto", " 0 puntos".
void add_points(Utterance* u, int points) {
    utterance_add_number(u, points);
    utterance_add(u, points == 1 ? tr(TEXT_FORM_POINT) : tr(TEXT_FORM_POINTS));
}

// "Físicos: 7 puntos." or "7 puntos."
void add_pool(Utterance* u, const FormWords& words, const int16_t* pool) {
    const char* name = pool_name(words, pool);
    if (name != nullptr) utterance_add_label(u, name);
    add_points(u, *pool);
    utterance_end_sentence(u);
}

void add_rating_value(Utterance* u, const FormControl& c) {
    utterance_add_number(u, c.value ? *c.value : 0);
    utterance_add(u, tr(TEXT_FORM_OF));
    utterance_add_number(u, c.max);
}

// "Toreador, 5 de 9": the selector's name and its place among the values it steps through.
void add_selector_value(Utterance* u, const FormControl& c, SpeechDetail detail) {
    if (c.value == nullptr) return;
    utterance_add(u, selector_label(c.names, *c.value));
    if (detail != SPEECH_BRIEF) utterance_add_place(u, *c.value - c.min + 1, c.max - c.min + 1);
}

TextId hint_of(ControlKind kind) {
    switch (kind) {
        case TEXT_FIELD:
            return TEXT_FORM_HINT_TEXT_FIELD;
        case SELECTOR:
            return TEXT_FORM_HINT_SELECTOR;
        case DOT_RATING:
            return TEXT_FORM_HINT_RATING;
        default:
            return TEXT_FORM_HINT_BUTTON;
    }
}

// "Nombre: campo de texto, Drusila", "Clan: selector, Malkavian, 3 de 9", "Aceptar: botón",
// "Fuerza: puntuación, 1 de 5"; a disabled control says so. Brief: the label and the value;
// full: a hint of the keys after them.
void add_control_words(Utterance* u, const FormControl& c, SpeechDetail detail) {
    bool kinds = detail != SPEECH_BRIEF;
    utterance_add_label(u, c.label);
    switch (c.kind) {
        case TEXT_FIELD:
            if (kinds) utterance_add(u, tr(TEXT_FORM_TEXT_FIELD));
            if (!c.enabled) utterance_add(u, tr(TEXT_FORM_DISABLED));
            utterance_add(u, c.text != nullptr && c.text[0] != 0 ? c.text : tr(TEXT_FORM_EMPTY));
            break;
        case BUTTON:
            if (kinds || !c.enabled) {
                utterance_add(u, tr(TEXT_FORM_BUTTON));
            } else {
                u->length -= 2;  // "Aceptar." without the label's ": "
                u->text[u->length] = 0;
            }
            if (!c.enabled) utterance_add(u, tr(TEXT_FORM_BUTTON_DISABLED));
            break;
        case SELECTOR:
            if (kinds) utterance_add(u, tr(TEXT_FORM_SELECTOR));
            if (!c.enabled) utterance_add(u, tr(TEXT_FORM_DISABLED));
            add_selector_value(u, c, detail);
            break;
        case DOT_RATING:
            if (kinds) utterance_add(u, tr(TEXT_FORM_RATING));
            if (!c.enabled) utterance_add(u, tr(TEXT_FORM_RATING_DISABLED));
            add_rating_value(u, c);
            break;
        default:
            break;
    }
    utterance_end_sentence(u);
    if (detail == SPEECH_FULL && c.enabled) {
        utterance_add(u, tr(hint_of(c.kind)));
        utterance_end_sentence(u);
    }
}

// "Quedan 6 puntos.", "Queda 1 punto.", "Quedan 0 puntos."
void add_points_left(Utterance* u, const FormControl& c) {
    const int16_t* points = points_of(c);
    if (points == nullptr) return;
    if (*points == 1) {
        utterance_add(u, tr(TEXT_FORM_ONE_POINT_LEFT));
    } else {
        utterance_add(u, tr(TEXT_FORM_POINTS_LEFT));
        utterance_add_number(u, *points);
        utterance_add(u, tr(TEXT_FORM_POINTS));
    }
    utterance_end_sentence(u);
}

// "Sociales: quedan 5 puntos." when the focus has come into another group of the page.
void add_group_crossed(Utterance* u, FormWords& words, const FormControl& c) {
    const int16_t* points = points_of(c);
    if (points == nullptr || points == words.said_pool) return;
    words.said_pool = points;
    const char* name = pool_name(words, points);
    if (name == nullptr) return;
    utterance_add_label(u, name);
    if (*points == 1) {
        utterance_add(u, tr(TEXT_FORM_GROUP_ONE_POINT_LEFT));
    } else {
        utterance_add(u, tr(TEXT_FORM_GROUP_POINTS_LEFT));
        add_points(u, *points);
    }
    utterance_end_sentence(u);
}

// "Humanidad: 3." after a virtue's step moved the counter that follows it.
void add_counter_moved(Utterance* u, const FormWords& words, const FormControl& c) {
    if (c.mode != RATING_LINKED || c.counter.step <= 0 || c.counter.value == nullptr) return;
    const char* name = pool_name(words, c.counter.value);
    if (name == nullptr) return;
    utterance_add_label(u, name);
    utterance_add_number(u, *c.counter.value);
    utterance_end_sentence(u);
}

// "Atributos. Físicos." The page's name, and its part when it has one.
void add_page_name(Utterance* u, const FormWords& words) {
    utterance_add(u, words.page_name);
    utterance_end_sentence(u);
    utterance_add(u, words.page_part);
    utterance_end_sentence(u);
}

}  // namespace

void name_form_page(Form* form, const char* name, const char* part) {
    form->words = FormWords{};
    form->words.page_name = name;
    form->words.page_part = part;
    form->words.opening = true;
}

void name_form_pool(Form* form, const int16_t* pool, const char* name) {
    FormWords& words = form->words;
    if (words.pool_count == MAX_NAMED_POOLS) return;
    words.pools[words.pool_count] = pool;
    words.pool_names[words.pool_count] = name;
    ++words.pool_count;
}

void say_focused_control(Form* f) {
    Utterance u;
    utterance_clear(&u);
    const FormControl& c = f->controls[f->current];
    if (f->words.opening) {
        f->words.opening = false;
        add_page_name(&u, f->words);
        if (const int16_t* points = points_of(c)) add_pool(&u, f->words, points);
        f->words.said_pool = points_of(c);
    } else {
        add_group_crossed(&u, f->words, c);
    }
    add_control_words(&u, c, speech_detail());
    say(u);
}

void say_selector_value(const FormControl& c) {
    Utterance u;
    utterance_clear(&u);
    add_selector_value(&u, c, speech_detail());
    say(u);
}

void say_rating_step(const Form* f, const FormControl& c, RatingStep step) {
    Utterance u;
    utterance_clear(&u);
    const int16_t* points = points_of(c);
    switch (step) {
        case STEP_DONE:
            add_rating_value(&u, c);
            utterance_end_sentence(&u);
            add_points_left(&u, c);
            add_counter_moved(&u, f->words, c);
            break;
        case STEP_AT_MAX:
            utterance_add(&u, tr(TEXT_FORM_AT_MAX));
            break;
        case STEP_NO_POINTS:
            // Points may be left that do not pay for a dot of this page.
            if (points != nullptr && *points > 0) {
                utterance_add_format(&u, tr(TEXT_FORM_COSTS), price_of(c), int{*points});
            } else {
                utterance_add(&u, tr(TEXT_FORM_NO_POINTS));
            }
            break;
        case STEP_AT_MIN:
            utterance_add(&u, tr(TEXT_FORM_AT_MIN));
            break;
    }
    say(u);
}

void say_pool_left(const Form* f, const FormControl& c) {
    if (c.pool == nullptr) return;
    Utterance u;
    utterance_clear(&u);
    add_pool(&u, f->words, c.pool);
    say(u);
}

void read_form_page(const Form* f) {
    Utterance u;
    utterance_clear(&u);
    add_page_name(&u, f->words);
    SpeechDetail detail = speech_detail();
    // The named ones first, as the page heads them (counters it shows beside its pools
    // among them), then any other pool a rating draws on.
    const int16_t* pools[MAX_NAMED_POOLS + MAX_CONTROLS] = {};
    int pool_count = 0;
    for (int k = 0; k < f->words.pool_count; ++k)
        pools[pool_count++] = f->words.pools[k];
    for (int i = 0; i < f->count; ++i) {
        const FormControl& c = f->controls[i];
        // The whole page is long already: the hints are for the control under review.
        add_control_words(&u, c, detail == SPEECH_FULL ? SPEECH_NORMAL : detail);
        const int16_t* points = points_of(c);
        bool known = points == nullptr;
        for (int k = 0; k < pool_count && !known; ++k)
            known = pools[k] == points;
        if (!known) pools[pool_count++] = points;
    }
    for (int k = 0; k < pool_count; ++k)
        add_pool(&u, f->words, pools[k]);
    say_page(&u);
}

void read_form_focus(const Form* f) {
    Utterance u;
    utterance_clear(&u);
    const FormControl& c = f->controls[f->current];
    SpeechDetail detail = speech_detail();
    add_control_words(&u, c, detail == SPEECH_BRIEF ? SPEECH_NORMAL : detail);
    add_points_left(&u, c);
    say(u);
}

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
    // Other kinds have no points; callers take this null as a sign to leave the points out.
    if (c.kind != DOT_RATING) return nullptr;
    // A negative step means that raising the rating lowers the counter, so the counter is what it
    // costs: with a step of -2 and a counter at 6, a raise leaves 4, and 4 is what gets read.
    if (c.mode == RATING_LINKED && c.counter.step < 0 && c.counter.value != nullptr) {
        return c.counter.value;
    }
    return c.pool;
}

// Matches by address, not by amount, so two pools that both hold 5 keep their own names. With no
// match the null makes add_pool say the number alone.
const char* pool_name(const FormWords& words, const int16_t* pool) {
    for (int i = 0; i < words.pool_count; ++i) {
        if (words.pools[i] == pool) return words.pool_names[i];
    }
    return nullptr;
}

// "Físicos: 7 puntos." or "7 puntos."
void add_pool(Utterance* u, const FormWords& words, const int16_t* pool) {
    const char* name = pool_name(words, pool);
    if (name != nullptr) utterance_add_label(u, name);
    utterance_add_number(u, *pool);
    utterance_add(u, *pool == 1 ? tr(TEXT_FORM_POINT) : tr(TEXT_FORM_POINTS));
    utterance_end_sentence(u);
}

// Leaves the sentence open, so each caller must end it. A rating without a value reads as 0.
void add_rating_value(Utterance* u, const FormControl& c) {
    utterance_add_number(u, c.value ? *c.value : 0);
    utterance_add(u, tr(TEXT_FORM_OF));
    utterance_add_number(u, c.max);
}

// "Nombre: campo de texto, Drusila", "Clan: selector, Malkavian", "Aceptar: botón",
// "Fuerza: puntuación, 1 de 5"; a disabled control says so.
void add_control_words(Utterance* u, const FormControl& c) {
    utterance_add_label(u, c.label);
    switch (c.kind) {
        case TEXT_FIELD:
            utterance_add(u, tr(TEXT_FORM_TEXT_FIELD));
            if (!c.enabled) utterance_add(u, tr(TEXT_FORM_DISABLED));
            // A null text and an empty one both read as the empty-field words, so the field's
            // state is always spoken.
            utterance_add(u, c.text != nullptr && c.text[0] != 0 ? c.text : tr(TEXT_FORM_EMPTY));
            break;
        case BUTTON:
            utterance_add(u, tr(TEXT_FORM_BUTTON));
            if (!c.enabled) utterance_add(u, tr(TEXT_FORM_BUTTON_DISABLED));
            break;
        case SELECTOR:
            utterance_add(u, tr(TEXT_FORM_SELECTOR));
            if (!c.enabled) utterance_add(u, tr(TEXT_FORM_DISABLED));
            if (c.value != nullptr) utterance_add(u, selector_label(c.names, *c.value));
            break;
        case DOT_RATING:
            utterance_add(u, tr(TEXT_FORM_RATING));
            if (!c.enabled) utterance_add(u, tr(TEXT_FORM_RATING_DISABLED));
            add_rating_value(u, c);
            break;
        default:
            break;
    }
    utterance_end_sentence(u);
}

// The words for a single point already include the amount, so the number is added only for other
// counts: 1 is one phrase, while 3 or 0 is the phrase, the number and the plural.
void add_points_left(Utterance* u, const FormControl& c) {
    const int16_t* points = points_of(c);
    if (points == nullptr) return;
    utterance_add(u, *points == 1 ? tr(TEXT_FORM_ONE_POINT_LEFT) : tr(TEXT_FORM_POINTS_LEFT));
    if (*points != 1) {
        utterance_add_number(u, *points);
        utterance_add(u, tr(TEXT_FORM_POINTS));
    }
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

// Replaces all the words at once, so name_form_pool must be called after this; names given earlier
// are lost.
void name_form_page(Form* form, const char* name, const char* part) {
    form->words = FormWords{};
    form->words.page_name = name;
    form->words.page_part = part;
    form->words.opening = true;
}

// Keeps both pointers, so the name must outlive its use in speech, and the amount is read afresh
// each time the pool is said.
void name_form_pool(Form* form, const int16_t* pool, const char* name) {
    FormWords& words = form->words;
    // Once the table is full, further names are dropped; a rating's pool is then still read, but
    // without its name.
    if (words.pool_count == MAX_NAMED_POOLS) return;
    words.pools[words.pool_count] = pool;
    words.pool_names[words.pool_count] = name;
    ++words.pool_count;
}

void say_focused_control(Form* f) {
    if (!f->words.opening) {
        Utterance u;
        utterance_clear(&u);
        add_control_words(&u, f->controls[f->current]);
        say(u);
        return;
    }
    // Cleared on the first announcement, so later focus moves say the control alone until
    // name_form_page sets it again.
    f->words.opening = false;
    Utterance u;
    utterance_clear(&u);
    add_page_name(&u, f->words);
    const FormControl& c = f->controls[f->current];
    if (const int16_t* points = points_of(c)) add_pool(&u, f->words, points);
    add_control_words(&u, c);
    say(u);
}

void say_selector_value(const FormControl& c) {
    if (c.value != nullptr) say_text(selector_label(c.names, *c.value));
}

// Call it after the step has been applied: it reads the values as they now stand. A rating raised
// from 2 to 3 of 5 with 7 points says 3 of 5, then 6 left. A refused step says only the reason.
void say_rating_step(const FormControl& c, RatingStep step) {
    Utterance u;
    utterance_clear(&u);
    switch (step) {
        case STEP_DONE:
            add_rating_value(&u, c);
            utterance_end_sentence(&u);
            add_points_left(&u, c);
            break;
        case STEP_AT_MAX:
            utterance_add(&u, tr(TEXT_FORM_AT_MAX));
            break;
        case STEP_NO_POINTS:
            utterance_add(&u, tr(TEXT_FORM_NO_POINTS));
            break;
        case STEP_AT_MIN:
            utterance_add(&u, tr(TEXT_FORM_AT_MIN));
            break;
    }
    say(u);
}

void say_pool_left(const Form* f, const FormControl& c) {
    // Uses the pool itself, not points_of, because the extra point goes to the pool even when the
    // rating pays from a linked counter.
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
    // The named ones first, as the page heads them (counters it shows beside its pools
    // among them), then any other pool a rating draws on.
    const int16_t* pools[MAX_NAMED_POOLS + MAX_CONTROLS] = {};
    // The array has room for every named pool plus one more per control, the most the loop below
    // can add.
    int pool_count = 0;
    for (int k = 0; k < f->words.pool_count; ++k)
        pools[pool_count++] = f->words.pools[k];
    for (int i = 0; i < f->count; ++i) {
        const FormControl& c = f->controls[i];
        add_control_words(&u, c);
        const int16_t* points = points_of(c);
        // A control without points counts as known, so nothing is added for it.
        bool known = points == nullptr;
        // Ratings that share a pool hold the same address, so the pool is read once however many
        // draw on it.
        for (int k = 0; k < pool_count && !known; ++k)
            known = pools[k] == points;
        if (!known) pools[pool_count++] = points;
    }
    for (int k = 0; k < pool_count; ++k)
        add_pool(&u, f->words, pools[k]);
    say(u);
}

#pragma once

// The calls between the module and its page (page.js): the module decides what
// the page shows, the page makes it and brings the player's actions back.
// Nodes are numbered by the page; texts pass as UTF-8 with their length. Each
// kind of call has a name of its own, so that no number of the module's
// enumerations has to mean the same on the page.

#include <cstddef>

extern "C" {

// Made by the page, called by the module.
int page_create(int parent, const char* tag, std::size_t tagLength, int before);
void page_set_text(int node, const char* text, std::size_t length);
void page_set_attribute(int node, const char* name, std::size_t nameLength, const char* value, std::size_t valueLength);
void page_set_style(int node, const char* name, std::size_t nameLength, const char* value, std::size_t valueLength);
void page_set_hidden(int node, int on);
void page_set_disabled(int node, int on);
void page_listen(int node, int form, int id, int index);
void page_listen_command(int node, int form, int id);
void page_attach_menu_bar(int node);
void page_attach_tool_window(int node, int form);
void page_attach_fit_text(int node);
void page_print(int canvas, const char* text, std::size_t length, int top, int lineHeight, int maxWidth);
// From now on the page asks vantrel_fitted_size for the size a text that does not fit is drawn in;
// while it runs, page_text_fits says whether the text fits at a size.
void page_set_text_fit();
int page_text_fits(double size);
void page_set_title(const char* text, std::size_t length);
// The language the page speaks, as a language tag ("de", "pt-BR").
void page_set_language(const char* tag, std::size_t length);
void page_end();
// The page delivers a click on (form, id) after `delay` ms; asking again for the same one puts it off.
void page_click_after(int form, int id, int delay);
// While the focus is in `window` (or on no window, for the first window), the
// chord "Control+Shift+Z" is delivered as vantrel_key(form, binding).
void page_bind_key(int window, const char* keys, std::size_t length, int form, int binding);
int page_has_focus(int node);
// Gives the focus to a control, or to a window itself.
void page_focus(int node);
// The viewport, and a window's box on the page, in CSS pixels of the page: left, top, width, height.
void page_viewport(int* box);
void page_window_box(int window, int* box);
// Moves a tool window's box to (left, top), kept inside the viewport.
void page_place_window(int window, int left, int top);
// Whether the player asked for forced colours; when that changes, the page calls vantrel_contrast.
int page_watch_contrast();
// What the page says once the game has ended, and its button that starts it again.
void page_set_ending(const char* sentence, std::size_t sentenceLength, const char* again, std::size_t againLength);
// What the page says when the game fails on the page's side: before + why + after.
void page_set_failure_sentence(const char* before, std::size_t beforeLength, const char* after,
                               std::size_t afterLength);
// The query of the page's address, without its "?", as UTF-8 in up to `capacity` bytes with a
// terminating zero; returns its length in bytes, so that a null buffer asks for the size.
std::size_t page_query(char* buffer, std::size_t capacity);
// The catalogue the page fetched for the player's language, UTF-8 as page_query gives it: the language, then
// each English text and its translation, each ended by a zero byte; nothing for English.
std::size_t page_catalogue(char* buffer, std::size_t capacity);
void page_fail(const char* text, std::size_t length);
void page_log(const char* text, std::size_t length);
// A line for the player beside the game, with the caption of the button that takes it away.
void page_notice(const char* text, std::size_t length, const char* dismiss, std::size_t dismissLength);
// The page's one polite live region, which is on the page from its first paint.
int page_live_region();
// Says a sentence in the live region, after what it said earlier in the same event.
void page_speak(int node, const char* text, std::size_t length);
// Reads the page's store of choices afresh: how many it holds, or -1 when it could not be read. Then the name
// (part 0) or the text (part 1) of choice `at`, or (`at` -1) why the store could not be read or written, comes as
// UTF-8 as page_query gives it.
int page_store_read();
std::size_t page_store_text(int at, int part, char* buffer, std::size_t capacity);
// Keeps one choice; 1 when it was kept, otherwise 0, with why in page_store_text(-1, ...).
int page_store_keep(const char* name, std::size_t nameLength, const char* text, std::size_t textLength);

// Made by the module, called by the page for the player's actions.
void vantrel_click(int form, int id, int index);
void vantrel_command(int form, int id);
void vantrel_due_click(int form, int id);
void vantrel_key(int form, int binding);
double vantrel_fitted_size(double designed);
void vantrel_contrast(int high);
void vantrel_close(int form);
}

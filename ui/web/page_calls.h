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
void page_set_attribute(int node, const char* name, std::size_t nameLength, const char* value,
                        std::size_t valueLength);
void page_set_style(int node, const char* name, std::size_t nameLength, const char* value, std::size_t valueLength);
void page_set_hidden(int node, int on);
void page_set_disabled(int node, int on);
void page_listen(int node, int form, int id, int index);
void page_listen_command(int node, int form, int id);
void page_attach_menu_bar(int node);
void page_attach_tool_window(int node, int form);
void page_attach_fit_text(int node);
void page_print(int canvas, const char* text, std::size_t length, int top, int lineHeight, int maxWidth);
void page_set_text_fit(double step, double smallest);
void page_set_title(const char* text, std::size_t length);
void page_end();
void page_fail(const char* text, std::size_t length);

// Made by the module, called by the page for the player's actions.
void vantrel_click(int form, int id, int index);
void vantrel_command(int form, int id);
void vantrel_close(int form);
}

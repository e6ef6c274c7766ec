#pragma once

// Every key a window answers to, decided here for every run time: the
// shortcuts of its menu's commands, the keys of the design's own, and Escape,
// which presses a tool window's close box. A run time binds each chord of the
// table the toolkit's way and reports the chord when it is pressed.

#include "ui/forms/form_design.h"

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

struct KeyChord {
    static constexpr char Escape = '\x1b';

    char key;            // an upper-case letter, or Escape
    bool control = false;
    bool shift = false;

    friend constexpr bool operator==(const KeyChord&, const KeyChord&) = default;
};

std::optional<KeyChord> chordOf(Shortcut shortcut);

// As a menu shows it beside its command: "Ctrl+Shift+Z", "Esc".
std::string shortcutText(const KeyChord& chord);
// As aria-keyshortcuts and the page's key events name it: "Control+Shift+Z", "Escape".
std::string keyNames(const KeyChord& chord);

enum class KeyEffect : std::uint8_t {
    MenuCommand, // as if the menu item were chosen
    KeyCommand,  // a click on the key's id, for a key without a menu item
    CloseBox,    // as if the window's close box were pressed
};

struct KeyBinding {
    KeyChord chord;
    KeyEffect effect;
    ControlId id; // the menu item's or the key's; nothing for the close box
};

// The window's keys, a chord at most once: the menu's shortcuts in the order of
// the menu, then the design's own keys, then Escape for a tool window.
std::vector<KeyBinding> keyTable(const FormDesign& design);

} // namespace vantrel

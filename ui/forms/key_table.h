#pragma once

// Every key a window answers to, decided here for every run time: the
// shortcuts of its menu's commands, the keys of the design's own, and Escape,
// which presses a tool window's close box. A run time binds each chord of the
// table the toolkit's way and reports the chord when it is pressed.

#include "ui/forms/form_design.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrel {

struct KeyChord {
    static constexpr char Escape = '\x1b';

    char key; // an upper-case letter, or Escape
    bool control = false;
    bool shift = false;

    friend constexpr bool operator==(const KeyChord&, const KeyChord&) = default;
};

std::optional<KeyChord> chordOf(Shortcut shortcut);

// As a menu shows it beside its command: "Ctrl+Shift+Z", "Esc".
std::string_view shortcutText(const KeyChord& chord);
// As aria-keyshortcuts and the page's key events name it: "Control+Shift+Z", "Escape".
std::string_view keyNames(const KeyChord& chord);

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

// A window's keys, each chord at most once: the menu's shortcuts in the order
// of the menu, then the design's own keys, then Escape for a tool window.
class KeyTable {
public:
    static constexpr std::size_t Capacity = 16;

    explicit KeyTable(const FormDesign& design);

    const KeyBinding* begin() const { return m_bindings.data(); }
    const KeyBinding* end() const { return m_bindings.data() + m_size; }
    std::size_t size() const { return m_size; }
    const KeyBinding& operator[](std::size_t binding) const { return m_bindings[binding]; }
    // The binding of a chord, or null.
    const KeyBinding* find(const KeyChord& chord) const;

private:
    void add(std::optional<KeyChord> chord, KeyEffect effect, ControlId id);

    std::array<KeyBinding, Capacity> m_bindings{};
    std::size_t m_size = 0;
};

} // namespace vantrel

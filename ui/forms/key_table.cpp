/*
 * Builds the table of chords a window answers to and finds bindings in it. The constructor adds
 * from three sources in turn, and add() keeps the first binding of a chord, so the order of the
 * sources is also their precedence. Chords supplies each shortcut's chord and both its spellings.
 */
#include "ui/forms/key_table.h"

#include "ui/forms/failure.h"
#include "ui/forms/menu_tree.h"

namespace vantrel {

namespace {

struct NamedChord {
    Shortcut shortcut;
    KeyChord chord;
    std::string_view text;
    std::string_view names;
};

constexpr std::array<NamedChord, 5> Chords{{
    {Shortcut::CtrlN, {'N', true}, "Ctrl+N", "Control+N"},
    {Shortcut::CtrlZ, {'Z', true}, "Ctrl+Z", "Control+Z"},
    {Shortcut::CtrlShiftZ, {'Z', true, true}, "Ctrl+Shift+Z", "Control+Shift+Z"},
    {Shortcut::CtrlY, {'Y', true}, "Ctrl+Y", "Control+Y"},
    {Shortcut::None, {KeyChord::Escape}, "Esc", "Escape"},
}};

const NamedChord* named(const KeyChord& chord)
{
    for (const NamedChord& known : Chords)
        if (known.chord == chord)
            return &known;
    return nullptr;
}

} // namespace

std::optional<KeyChord> chordOf(Shortcut shortcut)
{
    // Escape's row carries Shortcut::None because no shortcut stands for it. Without the second
    // test, every menu item without a shortcut would ask for Escape.
    for (const NamedChord& known : Chords)
        if (known.shortcut == shortcut && shortcut != Shortcut::None)
            return known.chord;
    return std::nullopt;
}

std::string_view shortcutText(const KeyChord& chord)
{
    const NamedChord* known = named(chord);
    return known ? known->text : std::string_view{};
}

std::string_view keyNames(const KeyChord& chord)
{
    const NamedChord* known = named(chord);
    return known ? known->names : std::string_view{};
}

KeyTable::KeyTable(const FormDesign& design)
{
    forEachMenuCommand(design, [this](const MenuDesign& command) {
        add(chordOf(command.shortcut), KeyEffect::MenuCommand, command.id);
    });
    for (const KeyDesign& key : design.keys)
        add(chordOf(key.shortcut), KeyEffect::KeyCommand, key.id);
    if (design.borderStyle == BorderStyle::FixedToolWindow)
        add(KeyChord{KeyChord::Escape}, KeyEffect::CloseBox, 0);
}

const KeyBinding* KeyTable::find(const KeyChord& chord) const
{
    for (const KeyBinding& binding : *this)
        if (binding.chord == chord)
            return &binding;
    return nullptr;
}

void KeyTable::add(std::optional<KeyChord> chord, KeyEffect effect, ControlId id)
{
    // An item without a shortcut adds nothing, and a taken chord stays with its first owner: if a
    // menu command and a design key both use Ctrl+Z, the key's binding is dropped.
    if (!chord || find(*chord))
        return;
    // Tested after the duplicates, so a repeated chord is no failure even when the table is full.
    if (m_size == Capacity)
        throw Failure("a window has more keys than its key table holds");
    m_bindings[m_size++] = {*chord, effect, id};
}

} // namespace vantrel

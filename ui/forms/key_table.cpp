#include "ui/forms/key_table.h"

#include "ui/forms/menu_tree.h"

#include <algorithm>

namespace vantrel {

std::optional<KeyChord> chordOf(Shortcut shortcut)
{
    switch (shortcut) {
    case Shortcut::CtrlN: return KeyChord{'N', true};
    case Shortcut::CtrlZ: return KeyChord{'Z', true};
    case Shortcut::CtrlShiftZ: return KeyChord{'Z', true, true};
    case Shortcut::CtrlY: return KeyChord{'Y', true};
    case Shortcut::None: break;
    }
    return std::nullopt;
}

namespace {

std::string chordText(const KeyChord& chord, std::string_view control, std::string_view escape)
{
    std::string text;
    if (chord.control)
        text.append(control).append("+");
    if (chord.shift)
        text.append("Shift+");
    if (chord.key == KeyChord::Escape)
        text.append(escape);
    else
        text.push_back(chord.key);
    return text;
}

} // namespace

std::string shortcutText(const KeyChord& chord)
{
    return chordText(chord, "Ctrl", "Esc");
}

std::string keyNames(const KeyChord& chord)
{
    return chordText(chord, "Control", "Escape");
}

std::vector<KeyBinding> keyTable(const FormDesign& design)
{
    std::vector<KeyBinding> table;
    const auto add = [&](std::optional<KeyChord> chord, KeyEffect effect, ControlId id) {
        const bool taken = chord && std::any_of(table.begin(), table.end(),
                                                [&](const KeyBinding& binding) { return binding.chord == *chord; });
        if (chord && !taken)
            table.push_back({*chord, effect, id});
    };
    for (const MenuBranch& menu : menuTree(design))
        for (const MenuDesign* command : menu.commands)
            add(chordOf(command->shortcut), KeyEffect::MenuCommand, command->id);
    for (const KeyDesign& key : design.keys)
        add(chordOf(key.shortcut), KeyEffect::KeyCommand, key.id);
    if (design.borderStyle == BorderStyle::FixedToolWindow)
        add(KeyChord{KeyChord::Escape}, KeyEffect::CloseBox, 0);
    return table;
}

} // namespace vantrel

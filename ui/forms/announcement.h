#pragma once

// What a screen reader is told after one event: the texts the event changed,
// in the order they changed, as sentences of one announcement ("Top left cell:
// X. Player-2."). A run time speaks it its own way; the wording is decided here.

#include "ui/forms/form_design.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class Announcement {
public:
    // Forgets what changed before the event (the window's load).
    void begin();
    // A control's text changed to `caption`. A second change of the same
    // control within the event takes the place of the first.
    void changed(const ControlDesign& control, std::string_view caption);
    // A sentence of the window's own, said after what its controls changed.
    void add(std::string_view text);
    // A sentence of the window's own that tells what the event changed better
    // than its controls do: said first, in place of every change of theirs.
    void sayInstead(std::string_view text);
    // The announcement of what changed since begin(); empty when nothing is to be said.
    std::string end();

private:
    struct Change {
        const ControlDesign* control;
        std::string text;
    };
    std::vector<Change> m_changes;
    std::vector<std::string> m_added;
    std::string m_instead;
};

} // namespace vantrel

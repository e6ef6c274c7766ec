#pragma once

// The controls as a window's handlers hold them: each passes its operations on
// to the run time's own control, its captions in the translation in use, and
// keeps what the form library needs to know of it: whether a button takes
// clicks, and which texts an event changed; a button about to be disabled
// first passes the keyboard focus on.

#include "ui/forms/announcement.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"

namespace vantrel {

// Where the keyboard focus goes from a control about to be disabled.
class FocusPassing {
public:
    virtual void passFocusOn(const ControlDesign& control) = 0;

protected:
    ~FocusPassing() = default;
};

class WatchedButton final : public CommandButton {
public:
    WatchedButton(CommandButton& shown, const ControlDesign& design, Announcement& announcement, FocusPassing& focus)
        : m_shown(&shown), m_design(&design), m_announcement(&announcement), m_focus(&focus)
    {}

    void setCaption(std::string_view text) override;
    void setBackColour(Colour colour) override;
    void setEnabled(bool enabled) override;

    bool enabled() const { return m_enabled; }

private:
    CommandButton* m_shown;
    const ControlDesign* m_design;
    Announcement* m_announcement;
    FocusPassing* m_focus;
    bool m_enabled = true;
};

class WatchedLabel final : public Label {
public:
    WatchedLabel(Label& shown, const ControlDesign& design, Announcement& announcement)
        : m_shown(&shown), m_design(&design), m_announcement(&announcement)
    {}

    void setCaption(std::string_view text) override;

private:
    Label* m_shown;
    const ControlDesign* m_design;
    Announcement* m_announcement;
};

} // namespace vantrel

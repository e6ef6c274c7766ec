#pragma once

// The controls as a window's handlers hold them: each passes its operations on
// to the run time's own control, its captions in the translation in use, and
// keeps what the form library needs to know of it: whether a button takes
// clicks, and which texts an event changed; a button about to be disabled
// first passes the keyboard focus on, and in high contrast a button is
// painted in the window's look.

#include "ui/forms/announcement.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"

namespace vantrel {

// What the window decides for its buttons: where the keyboard focus goes from
// one about to be disabled, and how one is painted in high contrast.
class ButtonPolicies {
public:
    virtual void passFocusOn(const ControlDesign& control) = 0;
    // Shows a button painted in `colour` in the look of high contrast; false when the design's own look is in use.
    virtual bool paintInContrast(const ControlDesign& control, Colour colour) = 0;

protected:
    ~ButtonPolicies() = default;
};

class WatchedButton final : public CommandButton {
public:
    WatchedButton(CommandButton& shown, const ControlDesign& design, Announcement& announcement,
                  ButtonPolicies& policies)
        : m_shown(&shown), m_design(&design), m_announcement(&announcement), m_policies(&policies),
          m_painted(design.backColour)
    {}

    void setCaption(std::string_view text) override;
    void setBackColour(Colour colour) override;
    void setEnabled(bool enabled) override;

    bool enabled() const { return m_enabled; }
    Colour painted() const { return m_painted; }
    // Shows the button in the look the window is in, after it changed.
    void repaint();

private:
    CommandButton* m_shown;
    const ControlDesign* m_design;
    Announcement* m_announcement;
    ButtonPolicies* m_policies;
    Colour m_painted;
    bool m_enabled = true;
};

class WatchedLabel final : public Label {
public:
    WatchedLabel(Label& shown, const ControlDesign& design, Announcement& announcement)
        : m_shown(&shown), m_design(&design), m_announcement(&announcement)
    {}

    void setCaption(std::string_view text) override;
    void setVisible(bool visible) override { m_shown->setVisible(visible); }

private:
    Label* m_shown;
    const ControlDesign* m_design;
    Announcement* m_announcement;
};

} // namespace vantrel

namespace vantrel {

struct MenuItemState {
    bool enabled = true;
    bool checked = false;

    friend constexpr bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

// What the window decides for its menu items: the one checked item of a radio
// group, and how a changed item is shown.
class MenuItemPolicies {
public:
    virtual void uncheckOthers(const MenuDesign& checked) = 0;
    virtual void showItem(const MenuDesign& item, const MenuItemState& state) = 0;

protected:
    ~MenuItemPolicies() = default;
};

// A menu item as the handlers hold it: it keeps its state and shows what changed.
class WatchedMenuItem final : public MenuItem {
public:
    WatchedMenuItem(const MenuDesign& design, MenuItemPolicies& policies) : m_design(&design), m_policies(&policies) {}

    void setEnabled(bool enabled) override;
    void setChecked(bool checked) override;

    const MenuDesign& design() const { return *m_design; }
    const MenuItemState& state() const { return m_state; }
    // Shows the item's state again, over what the toolkit may have changed by itself.
    void reshow() { m_policies->showItem(*m_design, m_state); }

private:
    const MenuDesign* m_design;
    MenuItemPolicies* m_policies;
    MenuItemState m_state;
};

} // namespace vantrel

#pragma once

// The form library: one window built from its design, with the table of its
// controls by design record, which the handlers look up by id and index.
//
// How a run time plugs in: it implements FormRuntime (ui/forms/form_runtime.h)
// and ProgramStop (ui/forms/program_session.h), and its window class derives
// from FormWindow. That class's constructor makes the real window and calls
// buildControls() with a ControlMaker that makes one real control for each
// design record, placed where controlRect() (ui/forms/control_geometry.h) puts
// it, and binds every chord of keys() (ui/forms/key_table.h). The class
// supplies the primitives below (show, place, focus, speak) and print(); a
// control carries out the operations of ui/forms/controls.h. The run time
// passes on every click, menu command, key and press of the close box as it
// comes. FormWindow decides the rest: which clicks and keys count, the
// handlers and what escapes them, what is announced, where the window goes
// when it is shown, where the focus goes from a control that is disabled, its
// look in high contrast, the
// lookups and their errors, and load, delivered to the handlers before the
// window first shows. While the program speaks a translation
// (ui/forms/form_texts.h), its design() is a copy in that language, and its
// controls translate every caption they are given.

#include "ui/forms/announcement.h"
#include "ui/forms/contrast.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"
#include "ui/forms/key_table.h"
#include "ui/forms/program_session.h"
#include "ui/forms/watched_controls.h"
#include "ui/forms/window_place.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace vantrel {

class FormEvents;

// Makes the real control of one design record; the run time keeps it alive
// as long as its window. A line only draws and takes no operations. The
// records come in tab order, which the toolkit keeps as its focus order.
class ControlMaker {
public:
    virtual CommandButton& makeButton(const ControlDesign& design) = 0;
    virtual Label& makeLabel(const ControlDesign& design) = 0;
    virtual Image& makeImage(const ControlDesign& design) = 0;
    virtual void makeLine(const ControlDesign& design) = 0;

protected:
    ~ControlMaker() = default;
};

class FormWindow : public Form, private ButtonPolicies, private MenuItemPolicies {
public:
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // The control of a design record. A record the design does not have throws
    // NoSuchControl; one of another kind, WrongKindOfControl.
    CommandButton& button(ControlId id, std::int16_t index = NotInArray) const;
    Label& label(ControlId id) const;
    Image& image(ControlId id) const;
    // An item of the menu that can be chosen; NoSuchControl for another.
    MenuItem& menuItem(ControlId id) const;
    // Gives the keyboard focus to a control that takes it.
    void giveFocus(ControlId id, std::int16_t index = NotInArray);

    // Shows or hides the window, in its place; before the first show, the handlers get load.
    void setVisible(bool visible) final;
    // The window's title, in place of its design's caption.
    virtual void setCaption(std::string_view caption) = 0;
    // The player asked the system for high contrast, or no longer does
    // (ui/forms/contrast.h): every control shows its look anew.
    void setContrast(Contrast contrast);
    // Adds a sentence of the window's own to what the event being handled announces.
    void announce(std::string_view sentence) { m_announcement.add(sentence); }
    // What the event being handled announces first, in place of what its controls changed.
    void announceInstead(std::string_view sentence) { m_announcement.sayInstead(sentence); }

    // What the run time reports. Each counts until the program ends and
    // returns whether it did anything: a click on an enabled command button,
    // a command on an enabled menu item inside a menu (after which the items
    // show their state again, whatever the toolkit did to a check mark by
    // itself), a chord of the key table, a
    // click the handlers asked for (FormRuntime::after) that is now due, and
    // the close box, which hides the window or ends the program, as designed.
    // A failing handler ends the program with one message naming the control.
    bool deliverClick(ControlId id, std::int16_t index = NotInArray);
    bool deliverMenuCommand(ControlId id);
    bool pressKey(const KeyChord& chord);
    bool deliverDueClick(ControlId id);
    bool pressCloseBox();

    const FormDesign& design() const { return *m_design; }
    const KeyTable& keys() const { return m_keys; }
    // The state of an item of the menu, as the handlers last set it.
    MenuItemState menuItemState(ControlId id) const;
    FormEvents& events() const { return m_events; }

protected:
    FormWindow(const FormDesign& design, FormEvents& events, ProgramSession& session);
    ~FormWindow();

    // Makes the controls in their tab order (ui/forms/tab_order.h).
    void buildControls(ControlMaker& maker);
    // The frame the window was centred by turned out to be another: centred
    // again by the new one, unless it was hidden since. A run time that learns
    // its frame only after the window is shown calls it before the player can
    // have moved the window.
    void frameChanged();

    // The primitives a run time supplies.
    virtual void showWindow(bool visible) = 0;
    virtual bool windowShown() const = 0;
    // Tells a screen reader what one event changed, in the toolkit's own way.
    virtual void speak(std::string_view sentence) = 0;
    // The screen's room for windows, the client area's place and size on it, and the frame around it.
    virtual ScreenRect workArea() const = 0;
    virtual ScreenRect clientRect() = 0;
    virtual FrameMargins frameMargins() = 0;
    virtual void moveClientTo(ScreenPoint place) = 0;
    // Whether the control of a design record has the keyboard focus; gives it
    // the focus, or with no record, gives the window itself the focus.
    virtual bool hasFocus(std::size_t record) const = 0;
    virtual void setFocus(std::optional<std::size_t> record) = 0;
    // Shows the control of a design record (a command button, a label or a
    // line), or the client area and what is printed on it, in a look.
    virtual void showLook(std::size_t record, const ControlLook& look) = 0;
    virtual void showWindowLook(const ControlLook& look) = 0;
    // Shows a menu item greyed or not, checked or not.
    virtual void showMenuItem(const MenuDesign& item, const MenuItemState& state) = 0;

private:
    using Entry = std::variant<std::monostate, WatchedButton, WatchedLabel, Image*>;
    bool deliver(ControlId id, std::int16_t index);
    void place();
    void centre();
    void passFocusOn(const ControlDesign& control) override;
    bool paintInContrast(const ControlDesign& control, Colour colour) override;
    void uncheckOthers(const MenuDesign& checked) override;
    void showItem(const MenuDesign& item, const MenuItemState& state) override { showMenuItem(item, state); }
    WatchedMenuItem* findMenuItem(ControlId id) const;
    // Says what the event being handled has changed so far.
    void speakSoFar();
    template <typename Control>
    Control& lookup(ControlId id, std::int16_t index, const char* kind) const;

    struct TranslatedDesign;

    std::unique_ptr<TranslatedDesign> m_translated; // only while a translation is in use
    const FormDesign* m_design;
    FormEvents& m_events;
    ProgramSession& m_session;
    KeyTable m_keys;
    Announcement m_announcement;
    // At their records' places in the design; the handlers change them through a const window.
    mutable std::vector<Entry> m_controls;
    mutable std::vector<WatchedMenuItem> m_menuItems; // the items that can be chosen, in the order of the design
    bool m_loaded = false;
    bool m_placed = false;
    Contrast m_contrast = Contrast::AsDesigned;
    bool m_centred = false; // since it was last centred, the window has not been hidden
    std::optional<ScreenPoint> m_hiddenAt;
};

} // namespace vantrel

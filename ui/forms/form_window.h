#pragma once

// The form library: one window built from its design, with the table of its
// controls by design record, which the handlers look up by id and index.
//
// How a run time plugs in: it implements FormRuntime (ui/forms/form_runtime.h)
// and ProgramStop (ui/forms/program_session.h), and its window class derives
// from FormWindow. That class's constructor makes the real window and calls
// buildControls() with a ControlMaker that makes one real control for each
// design record, placed where controlRect() (ui/forms/control_geometry.h) puts
// it. The class implements showWindow() (show or hide the real window),
// print() and announce() (tell a screen reader); a control carries out the
// operations of ui/forms/controls.h. The run time passes on every click, menu
// command and press of the close box as it comes. FormWindow does the rest:
// which clicks count, the handlers and what escapes them, what is announced,
// the lookups and their errors, and load, delivered to the handlers before the
// window first shows. While the program speaks a translation
// (ui/forms/form_texts.h), its design() is a copy in that language, and its
// controls translate every caption they are given.

#include "ui/forms/announcement.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"
#include "ui/forms/program_session.h"
#include "ui/forms/watched_controls.h"

#include <memory>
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

class FormWindow : public Form {
public:
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // The control of a design record. A record the design does not have throws
    // NoSuchControl; one of another kind, WrongKindOfControl.
    CommandButton& button(ControlId id, std::int16_t index = NotInArray) const;
    Label& label(ControlId id) const;
    Image& image(ControlId id) const;

    // Shows or hides the window; before the first show, the handlers get load.
    void setVisible(bool visible) final;

    // What the run time reports. A click counts on an enabled command button
    // and a command on a menu item inside a menu, until the program ends; each
    // returns whether the handler ran. A failing handler ends the program with
    // one message naming the control.
    bool deliverClick(ControlId id, std::int16_t index = NotInArray);
    bool deliverMenuCommand(ControlId id);
    // The window's title, in place of its design's caption.
    virtual void setCaption(std::string_view caption) = 0;
    // A key of the design's own (its keys), or a click the handlers asked for
    // later (FormRuntime::after): each counts until the program ends.
    bool deliverOwnCommand(ControlId id);
    // The close box hides the window or ends the program, as designed; true when it hides.
    bool pressCloseBox();
    // Adds a sentence of the window's own to what the event being handled announces.
    void tell(std::string_view sentence) { m_announcement.add(sentence); }

    const FormDesign& design() const { return *m_design; }
    FormEvents& events() const { return m_events; }

protected:
    FormWindow(const FormDesign& design, FormEvents& events, ProgramSession& session);
    ~FormWindow();

    // Makes the controls in their tab order (ui/forms/tab_order.h).
    void buildControls(ControlMaker& maker);

    virtual void showWindow(bool visible) = 0;
    // Tells a screen reader what one event changed, in the toolkit's own way.
    virtual void announce(std::string_view sentence) = 0;

private:
    using Entry = std::variant<std::monostate, WatchedButton, WatchedLabel, Image*>;
    bool deliver(ControlId id, std::int16_t index);
    template <typename Control>
    Control& lookup(ControlId id, std::int16_t index, const char* kind) const;

    struct TranslatedDesign;

    std::unique_ptr<TranslatedDesign> m_translated; // only while a translation is in use
    const FormDesign* m_design;
    FormEvents& m_events;
    ProgramSession& m_session;
    Announcement m_announcement;
    // At their records' places in the design; the handlers change them through a const window.
    mutable std::vector<Entry> m_controls;
    bool m_loaded = false;
};

} // namespace vantrel

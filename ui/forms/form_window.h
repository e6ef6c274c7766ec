#pragma once

// The form library: one window built from its design, with the table of its
// controls by design record, which the handlers look up by id and index.
//
// How a run time plugs in: it implements FormRuntime (ui/form_runtime.h), and
// its window class derives from FormWindow. That class's constructor makes the
// real window and calls buildControls() with a ControlMaker that makes one real
// control for each design record, placed where controlRect()
// (ui/control_geometry.h) puts it. The class implements showWindow() (show or
// hide the real window) and print(); a control carries out the operations of
// ui/forms/controls.h. The run time turns a click on an enabled command button
// or on a menu command into events().click(id, index), and ends the program
// through Program::end(). FormWindow does the rest: the lookups and their
// errors, and load, delivered to the handlers before the window first
// shows. While the program speaks a translation (ui/forms/form_texts.h), its
// design() is a copy in that language, and its controls translate every
// caption they are given.

#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"

#include <memory>
#include <variant>
#include <vector>

namespace vantrel {

class FormEvents;

// Makes the real control of one design record; the run time keeps it alive
// as long as its window. A line only draws and takes no operations.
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
    // std::out_of_range; one of another kind, std::logic_error.
    CommandButton& button(ControlId id, std::int16_t index = NotInArray) const;
    Label& label(ControlId id) const;
    Image& image(ControlId id) const;

    // Shows or hides the window; before the first show, the handlers get load.
    void setVisible(bool visible) final;

    const FormDesign& design() const { return *m_design; }
    FormEvents& events() const { return m_events; }

protected:
    FormWindow(const FormDesign& design, FormEvents& events);
    ~FormWindow();

    // Makes the controls in the order of the design's records.
    void buildControls(ControlMaker& maker);

    virtual void showWindow(bool visible) = 0;

private:
    using Entry = std::variant<std::monostate, CommandButton*, Label*, Image*>;
    template <typename Control>
    Control& lookup(ControlId id, std::int16_t index, const char* kind) const;
    // The control the handlers get for one the run time made.
    CommandButton* made(CommandButton& button);
    Label* made(Label& label);

    struct TranslatedDesign;
    class TranslatedButton;
    class TranslatedLabel;

    std::unique_ptr<TranslatedDesign> m_translated; // only while a translation is in use
    const FormDesign* m_design;
    FormEvents& m_events;
    std::vector<Entry> m_controls; // at their records' places in the design
    std::vector<std::unique_ptr<TranslatedButton>> m_translatedButtons;
    std::vector<std::unique_ptr<TranslatedLabel>> m_translatedLabels;
    bool m_loaded = false;
};

} // namespace vantrel

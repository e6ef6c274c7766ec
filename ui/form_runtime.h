#pragma once

// What a window's code and its run time say to each other: the run time builds
// windows from their designs and delivers their events; the code acts on the
// controls it gets back.

#include "ui/controls.h"
#include "ui/form_design.h"

namespace vantrel {

class FormEvents {
public:
    virtual void Form_Load() = 0;
    // A click on a command button or a menu item; index is the button's
    // position in its control array, or NotInArray.
    virtual void click(ControlId id, std::int16_t index) = 0;

protected:
    ~FormEvents() = default;
};

// One window built from its design, and the controls on it.
class FormWindow : public Form {
public:
    virtual CommandButton& button(ControlId id, std::int16_t index = NotInArray) = 0;
    virtual Label& label(ControlId id) = 0;
    virtual Image& image(ControlId id) = 0;

protected:
    ~FormWindow() = default;
};

class FormRuntime {
public:
    // Builds a hidden window from its design; its events go to `events`.
    // The window lives as long as the run time.
    virtual FormWindow& createForm(const FormDesign& design, FormEvents& events) = 0;
    virtual Program& program() = 0;

protected:
    ~FormRuntime() = default;
};

} // namespace vantrel

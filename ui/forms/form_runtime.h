#pragma once

// What a window's handlers and their run time say to each other: the run time
// builds windows from their designs and delivers their events; the handlers
// act on the controls they get back. ui/forms/form_window.h says how a run time
// plugs in.

#include "ui/forms/choice_store.h"
#include "ui/forms/form_design.h"

#include <chrono>

namespace vantrel {

class FormWindow;

class FormEvents {
public:
    virtual void load() = 0;
    // A click on a command button or a menu item; index is the button's
    // position in its control array, or NotInArray.
    virtual void click(ControlId id, std::int16_t index) = 0;

protected:
    ~FormEvents() = default;
};

class FormRuntime {
public:
    // Builds a hidden window from its design; its events go to `events`.
    // The window lives as long as the run time.
    virtual FormWindow& createForm(const FormDesign& design, FormEvents& events) = 0;
    virtual Program& program() = 0;
    // The player's choices, kept between runs.
    virtual ChoiceStore& choiceStore() = 0;
    // In `delay` from now, the window's handlers get a click on `id`, as an
    // event of its own, unless the program has ended by then. Asking again for
    // the same id before then replaces the first request.
    virtual void after(std::chrono::milliseconds delay, FormWindow& window, ControlId id) = 0;

protected:
    ~FormRuntime() = default;
};

} // namespace vantrel

/*
 * Form2 turns the run time's events into actions on the window it had built, which it refers to
 * but does not own.
 */
#pragma once

// The About window's event handlers.

#include "ui/form_runtime.h"
#include "ui/form_window.h"

namespace vantrel {

class Form2 final : public FormEvents {
public:
    explicit Form2(FormRuntime& runtime);

    void Form_Load() override;
    void click(ControlId id, std::int16_t index) override;

    void Command1_Click();

    FormWindow& window() { return m_window; }

private:
    FormWindow& m_window;
};

} // namespace vantrel

#pragma once

// The About window's event handlers.

#include "ui/forms/form_runtime.h"
#include "ui/forms/form_window.h"

namespace vantrel {

class AboutWindow final : public FormEvents {
public:
    explicit AboutWindow(FormRuntime& runtime);

    void load() override;
    void click(ControlId id, std::int16_t index) override;

    // "OK": hides the window, which keeps its text for the next time.
    void ok();

    FormWindow& window() { return m_window; }

private:
    FormWindow& m_window;
};

} // namespace vantrel

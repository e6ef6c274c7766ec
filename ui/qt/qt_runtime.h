#pragma once

// The form run time on Qt Widgets. A QApplication must exist before it.

#include "ui/form_runtime.h"
#include "ui/qt/qt_form.h"

#include <memory>
#include <vector>

namespace vantrel::qt {

class QtRuntime final : public FormRuntime, public Program {
public:
    QtRuntime();
    ~QtRuntime();
    QtRuntime(const QtRuntime&) = delete;
    QtRuntime& operator=(const QtRuntime&) = delete;

    FormWindow& createForm(const FormDesign& design, FormEvents& events) override;
    Program& program() override { return *this; }
    void end() override;

    // Shows the start-up window, which loads it, then runs the event loop until the program ends.
    int exec(FormEvents& startup);

    // The window made for these events, or null.
    QtForm* formOf(const FormEvents& events) const;

private:
    std::vector<std::unique_ptr<QtForm>> m_forms;
};

} // namespace vantrel::qt

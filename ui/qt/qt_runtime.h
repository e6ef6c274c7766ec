#pragma once

// The form run time on Qt Widgets. A QApplication must exist before it.

#include "ui/forms/form_runtime.h"
#include "ui/qt/qt_form.h"

#include <exception>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::qt {

// What an event handler let escape, with the event it was handling.
class HandlerFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QtRuntime final : public FormRuntime, public Program {
public:
    QtRuntime();
    ~QtRuntime();
    QtRuntime(const QtRuntime&) = delete;
    QtRuntime& operator=(const QtRuntime&) = delete;

    FormWindow& createForm(const FormDesign& design, FormEvents& events) override;
    Program& program() override { return *this; }
    void after(std::chrono::milliseconds delay, FormWindow& window, ControlId id) override;
    void end() override;

    // Shows the start-up window, which loads it, then runs the event loop until
    // the program ends. A handler's failure ends it too: exec then throws
    // HandlerFailure.
    int exec(FormEvents& startup);

    // The window made for these events, or null.
    QtForm* formOf(const FormEvents& events) const;

private:
    void fail(std::string what, std::exception_ptr error);

    std::vector<std::unique_ptr<QtForm>> m_forms;
    std::string m_failure;
};

} // namespace vantrel::qt

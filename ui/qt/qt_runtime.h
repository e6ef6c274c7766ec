#pragma once

// The form run time on Qt Widgets. A QApplication must exist before it.

#include "ui/forms/form_runtime.h"
#include "ui/forms/program_session.h"
#include "ui/qt/qt_choice_store.h"
#include "ui/qt/qt_form.h"

#include <QObject>

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vantrel::qt {

// What an event handler let escape, with the event it was handling.
class HandlerFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QtRuntime final : public FormRuntime, private ProgramStop {
public:
    QtRuntime();
    ~QtRuntime();
    QtRuntime(const QtRuntime&) = delete;
    QtRuntime& operator=(const QtRuntime&) = delete;

    FormWindow& createForm(const FormDesign& design, FormEvents& events) override;
    Program& program() override { return m_session; }
    ChoiceStore& choiceStore() override { return m_store; }
    void after(std::chrono::milliseconds delay, FormWindow& window, ControlId id) override;

    // Shows the start-up window, which loads it, then runs the event loop until
    // the program ends. A handler's failure ends it too: exec then throws
    // HandlerFailure.
    int exec(FormEvents& startup);

    // The window made for these events, or null.
    QtForm* formOf(const FormEvents& events) const;

private:
    void stopRunning() override;
    void stopFailing(std::string_view message) override;
    void closeWindows(int status);

    ProgramSession m_session{*this};
    QtChoiceStore m_store;
    std::vector<std::unique_ptr<QtForm>> m_forms;
    Contrast m_contrast = Contrast::AsDesigned; // as the player asked the desktop
    std::unique_ptr<QObject> m_settings;        // where the desktop's answers arrive
};

} // namespace vantrel::qt

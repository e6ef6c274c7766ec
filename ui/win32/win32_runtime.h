#pragma once

// The form run time on the Win32 API.

#include "ui/forms/form_runtime.h"
#include "ui/win32/accessible.h"
#include "ui/win32/form_host.h"
#include "ui/win32/registry_choices.h"
#include "ui/win32/win32_api.h"
#include "ui/win32/win32_form.h"

#include <memory>
#include <vector>

namespace vantrel::win32 {

class Win32Runtime final : public FormRuntime, public FormHost, private ProgramStop {
public:
    explicit Win32Runtime(HINSTANCE instance);
    ~Win32Runtime();
    Win32Runtime(const Win32Runtime&) = delete;
    Win32Runtime& operator=(const Win32Runtime&) = delete;

    FormWindow& createForm(const FormDesign& design, FormEvents& events) override;
    Program& program() override { return m_session; }
    ChoiceStore& choiceStore() override { return m_choices; }
    void after(std::chrono::milliseconds delay, FormWindow& window, ControlId id) override;

    // Shows the start-up window, which loads it, then runs the message loop
    // until the program ends; returns the process's exit code. A handler's
    // failure ends it too: exec then throws its message.
    int exec(FormEvents& startup);

    HINSTANCE instance() const override { return m_instance; }
    const Pictures& pictures() const override { return m_pictures; }
    ProgramSession& session() override { return m_session; }

private:
    void stopRunning() override;
    void stopFailing(std::string_view message) override;
    Win32Form* formOf(HWND window) const;

    ProgramSession m_session{*this};
    ComApartment m_apartment;
    HINSTANCE m_instance;
    OwnedIcon m_smiley;
    Photograph m_photograph;
    Pictures m_pictures;
    std::vector<std::unique_ptr<Win32Form>> m_forms;
    RegistryChoices m_choices;
};

} // namespace vantrel::win32

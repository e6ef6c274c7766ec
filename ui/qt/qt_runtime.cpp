#include "ui/qt/qt_runtime.h"

#include "ui/qt/accessibility.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace vantrel::qt {

QtRuntime::QtRuntime()
{
    // The program ends through its main window, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    installAccessibility();
}

QtRuntime::~QtRuntime() = default;

FormWindow& QtRuntime::createForm(const FormDesign& design, FormEvents& events)
{
    const QtForm* owner = m_forms.empty() ? nullptr : m_forms.front().get();
    if (design.borderStyle != BorderStyle::FixedToolWindow)
        owner = nullptr;
    return *m_forms.emplace_back(std::make_unique<QtForm>(
        design, events, *this, [this](std::string what, std::exception_ptr error) { fail(std::move(what), error); },
        owner));
}

void QtRuntime::after(std::chrono::milliseconds delay, FormWindow& window, ControlId id)
{
    for (const auto& form : m_forms)
        if (form.get() == &window)
            form->clickAfter(static_cast<int>(delay.count()), id);
}

void QtRuntime::end()
{
    for (const auto& form : m_forms)
        form->topLevel()->hide();
    QCoreApplication::exit(0);
}

int QtRuntime::exec(FormEvents& startup)
{
    QtForm* form = formOf(startup);
    if (!form)
        return 1;
    form->setVisible(true);
    const int status = QApplication::exec();
    if (!m_failure.empty())
        throw HandlerFailure(m_failure);
    return status;
}

void QtRuntime::fail(std::string what, std::exception_ptr error)
{
    if (!m_failure.empty())
        return;
    std::string why = "an unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
    }
    m_failure = what + " failed: " + why;
    for (const auto& form : m_forms)
        form->topLevel()->hide();
    QCoreApplication::exit(1);
}

QtForm* QtRuntime::formOf(const FormEvents& events) const
{
    const auto found = std::find_if(m_forms.begin(), m_forms.end(),
                                    [&](const auto& form) { return &form->events() == &events; });
    return found == m_forms.end() ? nullptr : found->get();
}

} // namespace vantrel::qt

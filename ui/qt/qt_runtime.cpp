/*
 * Owns the program's windows and runs Qt's event loop for them. Forms are kept in the order they
 * are made, and the first one serves as owner for later tool windows. The desktop's contrast is
 * remembered, so that it reaches both the forms that exist when it changes and those made
 * afterwards. Stopping hides the windows and ends the loop with a status, which exec returns
 * unless a handler failed.
 */
#include "ui/qt/qt_runtime.h"

#include "ui/qt/accessibility.h"
#include "ui/qt/contrast_setting.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace vantrel::qt {

QtRuntime::QtRuntime()
{
    // The program ends through its main window, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    installAccessibility();
    m_settings = std::make_unique<QObject>();
    askForContrast(m_settings.get(), [this](Contrast contrast) {
        m_contrast = contrast;
        for (const auto& form : m_forms)
            form->setContrast(contrast);
    });
}

// Declared last, m_settings is destroyed first, while the forms still exist.
QtRuntime::~QtRuntime() = default;

FormWindow& QtRuntime::createForm(const FormDesign& design, FormEvents& events)
{
    const QtForm* owner = m_forms.empty() ? nullptr : m_forms.front().get();
    if (design.borderStyle != BorderStyle::FixedToolWindow)
        owner = nullptr;
    QtForm& form = *m_forms.emplace_back(std::make_unique<QtForm>(design, events, m_session, owner));
    // The callback reaches just the forms that existed when it ran, so a new one is given the
    // current contrast here.
    form.setContrast(m_contrast);
    return form;
}

void QtRuntime::after(std::chrono::milliseconds delay, FormWindow& window, ControlId id)
{
    // A window that is not among these forms gets no click.
    for (const auto& form : m_forms)
        if (form.get() == &window)
            form->clickAfter(static_cast<int>(delay.count()), id);
}

void QtRuntime::stopRunning()
{
    closeWindows(0);
}

// The message waits until the event loop has ended: exec throws it.
void QtRuntime::stopFailing(std::string_view)
{
    closeWindows(1);
}

void QtRuntime::closeWindows(int status)
{
    for (const auto& form : m_forms)
        form->topLevel()->hide();
    QCoreApplication::exit(status);
}

int QtRuntime::exec(FormEvents& startup)
{
    QtForm* form = formOf(startup);
    if (!form)
        return 1;
    form->setVisible(true);
    const int status = QApplication::exec();
    // A recorded failure takes precedence over the status, which is then dropped.
    if (!m_session.failure().empty())
        throw HandlerFailure(m_session.failure());
    return status;
}

QtForm* QtRuntime::formOf(const FormEvents& events) const
{
    // Events are matched by address, not by value.
    const auto found =
        std::find_if(m_forms.begin(), m_forms.end(), [&](const auto& form) { return &form->events() == &events; });
    return found == m_forms.end() ? nullptr : found->get();
}

} // namespace vantrel::qt

#pragma once

#include <QAction>

namespace vantrel::qt {

// A check or radio item of a menu: checkable, its state shown by the form
// library alone, and named to a screen reader in the role of its kind.
class ChoiceAction final : public QAction {
public:
    ChoiceAction(const QString& text, bool radio, QObject* parent) : QAction(text, parent), m_radio(radio)
    {
        setCheckable(true);
    }

    bool radio() const { return m_radio; }

private:
    bool m_radio;
};

// Gives the run time's own widgets the roles a screen reader expects: the main
// window a frame, a tool window a dialog, pictures images, printed lines a
// text, the announcer a notification in a status bar, and a menu's check and
// radio items a check box's and a radio button's. Call once, before the first
// window is made.
void installAccessibility();

// Tells a screen reader that a choice was checked or unchecked.
void tellChecked(ChoiceAction& action);

} // namespace vantrel::qt

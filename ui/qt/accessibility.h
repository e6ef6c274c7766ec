#pragma once

#include "ui/forms/form_design.h"

#include <QAction>
#include <QMenu>

namespace vantrel::qt {

// An item of a form's menu (a command, a check or radio item, a separator),
// which a screen reader hears in the role of its kind. A check or radio item
// is checkable, its state shown by the form library alone.
class MenuAction final : public QAction {
public:
    MenuAction(const QString& text, MenuKind kind, QObject* parent) : QAction(text, parent), m_kind(kind)
    {
        setCheckable(kind == MenuKind::Check || kind == MenuKind::Radio);
        setSeparator(kind == MenuKind::Separator);
    }

    MenuKind kind() const { return m_kind; }

private:
    MenuKind m_kind;
};

// A menu or submenu of a form, holding MenuActions and submenus only.
class FormMenu final : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Alt was down as the menu opened, and has not gone up since.
    bool m_altOfOpening = false;
};

// Gives the run time's own widgets the roles a screen reader expects: the main
// window a frame, a tool window a dialog, pictures images, printed lines a
// text, the announcer a notification in a status bar, and a menu's check and
// radio items a check box's and a radio button's. Call once, before the first
// window is made.
void installAccessibility();

// Tells a screen reader that a choice was checked or unchecked.
void tellChecked(MenuAction& action);

} // namespace vantrel::qt

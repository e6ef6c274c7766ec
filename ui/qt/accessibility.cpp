/*
 * Tells screen readers what the form's widgets and menu items are, and keeps a menu open when the
 * Alt key that opened it arrives late. Qt asks interfaceFor for an object's accessible interface;
 * it picks one by the object's C++ type, and answers null for an object it has none for. Menus and
 * items must agree in both directions: a menu lists its actions as children, an action names the
 * menu or bar holding it as parent, and a title has its submenu as its one child. State is read
 * from the widgets and actions at each question.
 */
#include "ui/qt/accessibility.h"

#include "ui/qt/announcer.h"
#include "ui/qt/form_frame.h"
#include "ui/qt/painted_widgets.h"
#include "ui/qt/printed_text.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace vantrel::qt {

namespace {

// The printed lines as one read-only text with its lines in order.
class PrintedTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PrintedTextAccessible(PrintedText* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText), m_printed(*widget)
    {}

    // Qt reaches the text functions through this cast alone. The static_cast matters: the text
    // interface is the second base, at another address than the object itself, and a void pointer
    // cannot be adjusted later.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        // The whole text serves as the name too, so a reader that asks only for the name still
        // gets every line.
        if (type == QAccessible::Name)
            return printed().text();
        return QAccessibleWidget::text(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: offsets 3 and 7 give mid(3, 4), the characters 3 to 6.
        return printed().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(printed().text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = printed().characterRect(offset);
        // The widget answers in its own coordinates and the reader wants the screen's, so the
        // corner is moved and the size kept. A null rectangle is passed on without gaining a
        // position.
        return r.isNull() ? r : QRect(printed().mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return printed().offsetAt(printed().mapFromGlobal(point)); }
    // The text has no caret and no selection: the questions are answered with zeros, and requests
    // to set either are ignored.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    const PrintedText& printed() const { return m_printed; }

    // The widget outlives its accessible interface, which Qt deletes with it.
    const PrintedText& m_printed;
};

// "&Show Score" is read "Show Score"; "&&" stands for one ampersand.
QString withoutAccessKey(const QString& caption)
{
    QString text;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        // The character after the ampersand is copied unseen, which serves both "&S" and "&&". An
        // ampersand at the very end has nothing after it and is kept.
        if (caption[at] == u'&' && at + 1 < caption.size())
            ++at;
        text += caption[at];
    }
    return text;
}

// The menu or menu bar that shows an action.
QWidget* ownerOf(const QAction* action)
{
    // Other objects may be associated with an action too; only a menu or bar that lists it among
    // its own actions counts, and the first one found is taken.
    for (QObject* owner : action->associatedObjects())
        if (auto* widget = qobject_cast<QWidget*>(owner);
            widget && (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) &&
            widget->actions().contains(action))
            return widget;
    return nullptr;
}

QAction* activeActionOf(const QWidget* owner)
{
    if (const auto* menu = qobject_cast<const QMenu*>(owner))
        return menu->activeAction();
    if (const auto* bar = qobject_cast<const QMenuBar*>(owner))
        return bar->activeAction();
    return nullptr;
}

// An item of a form's menu, or a menu's title on the bar, in the role of its
// kind: Qt's own menu items know no check or radio role, and its menus count
// no child of another role as theirs, which a screen reader then takes for
// an object that no longer exists.
class MenuActionAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuActionAccessible(QAction* action) : m_action(action) {}

    // An action that is gone, or that no menu or bar holds any more, makes the interface invalid.
    bool isValid() const override { return !m_action.isNull() && owner(); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override
    {
        const QAccessibleInterface* menu = parent();
        return menu ? menu->window() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
    QAccessibleInterface* child(int index) const override
    {
        // The submenu is the only child, at index 0; FormMenuAccessible::parent leads back from it
        // to this title.
        return index == 0 && submenu() ? QAccessible::queryAccessibleInterface(submenu()) : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return submenu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && submenu() && child->object() == submenu() ? 0 : -1;
    }

    QString text(QAccessible::Text type) const override
    {
        // This check comes first because the cases below use the action, which may be gone.
        if (!isValid() || m_action->isSeparator())
            return {};
        switch (type) {
        case QAccessible::Name: return withoutAccessKey(m_action->text());
        case QAccessible::Description: return m_action->statusTip();
        case QAccessible::Accelerator: return m_action->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QWidget* menu = owner();
        // Items of a closed menu have no place on the screen, so they get an empty rectangle.
        if (!menu || !menu->isVisible())
            return {};
        QRect place;
        if (const auto* popup = qobject_cast<const QMenu*>(menu))
            place = popup->actionGeometry(m_action);
        else if (const auto* bar = qobject_cast<const QMenuBar*>(menu))
            place = bar->actionGeometry(m_action);
        return {menu->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override
    {
        if (!m_action || m_action->isSeparator())
            return QAccessible::Separator;
        // A submenu's title is an action that QMenu makes itself, not a MenuAction, so the cast
        // fails and it is a plain menu item, as a command is.
        if (const auto* item = dynamic_cast<const MenuAction*>(m_action.data())) {
            if (item->kind() == MenuKind::Check)
                return QAccessible::CheckBox;
            if (item->kind() == MenuKind::Radio)
                return QAccessible::RadioButton;
        }
        return QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QWidget* menu = owner();
        if (!menu)
            return state;
        state.disabled = !m_action->isEnabled();
        state.invisible = !menu->isVisible() || !m_action->isVisible();
        // A separator reports only whether it is disabled or invisible; it takes no focus and has
        // no check mark.
        if (m_action->isSeparator())
            return state;
        state.focusable = true;
        // The focused item is the highlighted one, and only while its menu is on the screen.
        state.focused = menu->isVisible() && activeActionOf(menu) == m_action;
        state.hotTracked = state.focused;
        state.hasPopup = submenu() != nullptr;
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        // An empty list here also stops doAction, which accepts only the names given here.
        if (!m_action || m_action->isSeparator() || !m_action->isEnabled())
            return {};
        return {submenu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        // Asking again at this moment drops a press on an item that was disabled or deleted since
        // the reader listed its actions, and lets the lines below use the action.
        if (!actionNames().contains(name))
            return;
        if (!submenu()) {
            // Triggering takes the same way as a click, so a checkable item's mark flips as well.
            m_action->trigger();
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner())) {
            // A title is opened by making it the active action of its bar, or below, of the menu
            // it lies in.
            bar->setActiveAction(m_action);
        } else if (auto* menu = qobject_cast<QMenu*>(owner())) {
            menu->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Looked up at each call and not kept, so the answer follows an action that is moved or
    // removed.
    QWidget* owner() const { return m_action.isNull() ? nullptr : ownerOf(m_action); }
    QMenu* submenu() const { return m_action.isNull() ? nullptr : m_action->menu(); }

    // Becomes null when the action is deleted, which the functions above test before they use it.
    QPointer<QAction> m_action;
};

// A menu of a form, which counts every item of its own as its child.
class FormMenuAccessible final : public QAccessibleWidget {
public:
    explicit FormMenuAccessible(FormMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu), m_menu(menu) {}

    // Separators count too. Child numbers are positions in this same list in child() and
    // indexOfChild(), and the three must stay in step.
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = menu()->actions();
        return index >= 0 && index < actions.size() ? QAccessible::queryAccessibleInterface(actions[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The interface of a menu item gives its action as its object; a child of another sort
        // fails the cast and gets -1.
        const auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
        return action ? static_cast<int>(menu()->actions().indexOf(action)) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        // A menu on a bar or in another menu has its title as parent, the reverse of the title's
        // child(). A menu whose title is shown nowhere keeps the parent Qt gives it.
        if (QAction* title = menu()->menuAction(); title && ownerOf(title))
            return QAccessible::queryAccessibleInterface(title);
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? withoutAccessKey(menu()->title()) : QAccessibleWidget::text(type);
    }

private:
    // Qt deletes the interface with its menu.
    QMenu* menu() const { return m_menu; }

    QMenu* m_menu;
};

// The class name is not used: MenuAction and FormMenu declare no Q_OBJECT, so Qt knows them by the
// names of their Qt bases, and only dynamic_cast tells them apart.
QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (auto* action = qobject_cast<QAction*>(object)) {
        // The items of a form's menus, and the titles of its menus on the bar and in a menu.
        if (dynamic_cast<MenuAction*>(action) || dynamic_cast<FormMenu*>(action->menu()))
            return new MenuActionAccessible(action);
        // Null leaves the object to the other factories Qt has.
        return nullptr;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* menu = dynamic_cast<FormMenu*>(widget))
        return new FormMenuAccessible(menu);
    if (!widget)
        return nullptr;
    if (auto* frame = dynamic_cast<FormFrame*>(widget))
        return new QAccessibleWidget(frame, frame->isToolWindow() ? QAccessible::Dialog : QAccessible::Window);
    if (auto* printed = dynamic_cast<PrintedText*>(widget))
        return new PrintedTextAccessible(printed);
    if (dynamic_cast<PictureWidget*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (isAnnouncement(widget))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (isAnnouncementArea(widget))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    return nullptr;
}

} // namespace

void FormMenu::showEvent(QShowEvent* event)
{
    // While a screen reader's bus is up, Qt's accessibility bridge holds each
    // key press until the registry has answered for it, but a letter's
    // shortcut acts as soon as the key is read: the press of the Alt that
    // opened the menu with its letter may reach the menu after it opened, on
    // a busy machine, and Qt closes a menu on a press of Alt.
    m_altOfOpening = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    QMenu::showEvent(event);
}

void FormMenu::keyPressEvent(QKeyEvent* event)
{
    // The press is accepted and kept from QMenu, which would close the menu. Repeats are swallowed
    // too, until the release clears the flag; the next press of Alt closes the menu as usual.
    if (event->key() == Qt::Key_Alt && m_altOfOpening) {
        event->accept();
        return;
    }
    QMenu::keyPressEvent(event);
}

void FormMenu::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt)
        m_altOfOpening = false;
    QMenu::keyReleaseEvent(event);
}

void installAccessibility()
{
    // A static local is initialised once, so a second call installs nothing more. Qt asks the
    // factory installed last first.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    static_cast<void>(installed);
}

void tellChecked(MenuAction& action)
{
    QAccessible::State changed;
    // In this event a set bit means that the state changed, not that it is now on, so checking and
    // unchecking send the same event. The reader fetches the new value from the item, which must
    // therefore be changed before this call.
    changed.checked = true;
    QAccessibleStateChangeEvent event(&action, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace vantrel::qt

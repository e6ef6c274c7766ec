#include "ui/qt/accessibility.h"

#include "ui/qt/announcer.h"
#include "ui/qt/form_frame.h"
#include "ui/qt/painted_widgets.h"
#include "ui/qt/printed_text.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>

namespace vantrel::qt {

namespace {

// The printed lines as one read-only text with its lines in order.
class PrintedTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PrintedTextAccessible(PrintedText* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText), m_printed(*widget)
    {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return printed().text();
        return QAccessibleWidget::text(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return printed().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(printed().text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = printed().characterRect(offset);
        return r.isNull() ? r : QRect(printed().mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return printed().offsetAt(printed().mapFromGlobal(point)); }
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

// A check or radio item of a menu, in the role of a check box or a radio
// button: Qt's own menu item has neither role, and a screen reader would not
// say that it is a choice.
class ChoiceItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit ChoiceItemAccessible(ChoiceAction* action) : m_action(action) {}

    bool isValid() const override { return !m_action.isNull() && menu(); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override
    {
        const QAccessibleInterface* owner = parent();
        return owner ? owner->window() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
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
        const QMenu* owner = menu();
        if (!owner || !owner->isVisible())
            return {};
        const QRect place = owner->actionGeometry(m_action);
        return {owner->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override
    {
        return m_action && m_action->radio() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QMenu* owner = menu();
        if (!owner)
            return state;
        state.disabled = !m_action->isEnabled();
        state.invisible = !owner->isVisible();
        state.focusable = true;
        state.focused = owner->isVisible() && owner->activeAction() == m_action;
        state.hotTracked = state.focused;
        state.checkable = true;
        state.checked = m_action->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return m_action && m_action->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && m_action && m_action->isEnabled())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* menu() const
    {
        if (m_action.isNull())
            return nullptr;
        for (QObject* owner : m_action->associatedObjects())
            if (auto* found = qobject_cast<QMenu*>(owner))
                return found;
        return nullptr;
    }

    // "&Show Score" is read "Show Score"; "&&" stands for one ampersand.
    static QString withoutAccessKey(const QString& caption)
    {
        QString text;
        for (qsizetype at = 0; at < caption.size(); ++at) {
            if (caption[at] == u'&' && at + 1 < caption.size())
                ++at;
            text += caption[at];
        }
        return text;
    }

    QPointer<ChoiceAction> m_action;
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (auto* choice = dynamic_cast<ChoiceAction*>(object))
        return new ChoiceItemAccessible(choice);
    auto* widget = qobject_cast<QWidget*>(object);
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

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    static_cast<void>(installed);
}

void tellChecked(ChoiceAction& action)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&action, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace vantrel::qt

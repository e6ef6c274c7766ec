/*
 * Tells Qt's accessibility layer how to present the run time's own widgets. Once
 * installAccessibility() has registered interfaceFor(), Qt asks it for an interface when an
 * assistive tool looks at a widget, and it picks a role by the widget's C++ type. Printed lines
 * get an interface of their own, which reads their text and positions from the widget at each call
 * and so holds no copy that could fall behind.
 */
#include "ui/qt/accessibility.h"

#include "ui/qt/announcer.h"
#include "ui/qt/form_frame.h"
#include "ui/qt/painted_widgets.h"
#include "ui/qt/printed_text.h"

#include <QAccessibleWidget>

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
        // The cast matters because the class has two bases: the void pointer must hold the address
        // of the text interface part, which differs from that of the object as a whole.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        // The name is the whole printed text, so a reader that asks only for names still gets the
        // lines.
        if (type == QAccessible::Name)
            return printed().text();
        return QAccessibleWidget::text(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive, while mid() takes a length: offsets 2 and 5 give the three
        // characters at 2, 3 and 4.
        return printed().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(printed().text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = printed().characterRect(offset);
        // Assistive tools work in screen coordinates and the widget in its own, so the corner is
        // mapped. A null rectangle is passed on as it is, since mapping it would give it a place
        // on the screen.
        return r.isNull() ? r : QRect(printed().mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return printed().offsetAt(printed().mapFromGlobal(point)); }
    // The text is read-only and has neither a cursor nor a selection, so the queries answer zero
    // and the setters do nothing.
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

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // A tool window is presented as a dialog, any other frame as a window.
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
    // Null means that this factory does not know the widget, and Qt goes on to its other factories
    // and its standard interfaces.
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The initialiser of a local static runs once, so further calls do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace vantrel::qt

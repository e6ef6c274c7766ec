#pragma once

#include <QString>

#include <vector>

class QObject;
class QWidget;

namespace vantrel::qt {

// Tells a screen reader what one event changed on a window. Screen readers do
// not speak a caption that changes under them, but they do speak an object in
// the notification role when it is shown, and leave out the role's name when
// it lies in a status bar. The texts an event changed are collected while its
// handler runs and said together when it returns, in the order they changed,
// so that what follows the mark (whose turn it is, the result) never cuts it off.
class Announcer {
public:
    // The announcer's two objects are invisible children of `parent`.
    explicit Announcer(QWidget* parent);

    // A control's text changed; an empty text is not said. A second change of
    // the same control within one event replaces the first.
    void changed(const QObject* control, const QString& text);

    // Forgets what changed outside an event (the window's load).
    void beginEvent();
    // Says what changed since beginEvent, if anything did.
    void endEvent();

    QWidget* notification() const { return m_notification; }

private:
    struct Change {
        const QObject* control;
        QString text;
    };

    QWidget* m_notification;
    std::vector<Change> m_changes;
};

// Whether a widget is one of an announcer's two objects, and which.
bool isAnnouncement(const QWidget* widget);
bool isAnnouncementArea(const QWidget* widget);

} // namespace vantrel::qt

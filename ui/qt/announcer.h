#pragma once

#include <QString>

class QWidget;

namespace vantrel::qt {

// Speaks the form library's announcements. Screen readers do not speak a
// caption that changes under them, but they do speak an object in the
// notification role when it is shown, and leave out the role's name when it
// lies in a status bar.
class Announcer {
public:
    // The announcer's two objects are invisible children of `parent`.
    explicit Announcer(QWidget* parent);
    ~Announcer() = default;
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    void say(const QString& sentence);

    QWidget* notification() const { return m_notification; }

private:
    QWidget* m_notification;
};

// Whether a widget is one of an announcer's two objects, and which.
bool isAnnouncement(const QWidget* widget);
bool isAnnouncementArea(const QWidget* widget);

} // namespace vantrel::qt

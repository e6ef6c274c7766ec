#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

class QWidget;

namespace vantrel::qt {

// Speaks the form library's announcements. Screen readers do not speak a
// caption that changes under them, but they do speak an object in the
// notification role when it is shown, and leave out the role's name when it
// lies in a status bar.
class Announcer {
public:
    // The announcer's objects are invisible children of `parent`.
    explicit Announcer(QWidget* parent);
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    void say(const QString& sentence);

    // The notification showing the latest sentence.
    QWidget* notification() const { return m_notifications[m_latest]; }

private:
    class FirstActivation;

    // Shows the notification at `at` anew, and hides the one shown before.
    void show(std::size_t at);
    void windowActivated();

    // A screen reader reads a notification's text some time after it was
    // shown: two sentences of one event go to two objects, so that the second
    // does not replace the first before it was read.
    std::array<QWidget*, 3> m_notifications{};
    std::size_t m_latest = 0;
    // What is said before the window is first active (the turn, as it first
    // shows) waits until it is: Qt's bridge to the screen reader sends an
    // event only once it has learnt who listens, which it asks for as the
    // program starts, and a screen reader speaks for the active window.
    std::vector<QString> m_waiting;
    std::unique_ptr<FirstActivation> m_firstActivation;
};

// Whether a widget is one of an announcer's objects, and which.
bool isAnnouncement(const QWidget* widget);
bool isAnnouncementArea(const QWidget* widget);

} // namespace vantrel::qt

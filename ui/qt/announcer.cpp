/*
 * Speaks a sentence by making it the accessible name of an invisible widget and showing that
 * widget, taking the widgets in turn. If the window is not active at the start, say() only queues;
 * an event filter waits for the first activation, and windowActivated() then sends the queue
 * through say() again.
 */
#include "ui/qt/announcer.h"

#include <QEvent>
#include <QWidget>

namespace vantrel::qt {

namespace {

// Adds nothing to QWidget but a type of its own, by which isAnnouncementArea() knows it.
class AnnouncementArea final : public QWidget {
public:
    using QWidget::QWidget;
};

class Announcement final : public QWidget {
public:
    using QWidget::QWidget;
};

} // namespace

class Announcer::FirstActivation final : public QObject {
public:
    FirstActivation(Announcer& announcer, QWidget* window) : m_announcer(announcer)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            m_announcer.windowActivated();
        }
        return false;
    }

private:
    Announcer& m_announcer;
};

Announcer::Announcer(QWidget* parent)
{
    auto* area = new AnnouncementArea(parent);
    area->setGeometry(0, 0, 0, 0);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget*& notification : m_notifications) {
        notification = new Announcement(area);
        notification->setGeometry(0, 0, 0, 0);
        notification->hide();
    }
    if (!parent->window()->isActiveWindow())
        m_firstActivation = std::make_unique<FirstActivation>(*this, parent->window());
}

// Defined here because unique_ptr needs the complete FirstActivation to delete it.
Announcer::~Announcer() = default;

void Announcer::say(const QString& sentence)
{
    if (m_firstActivation) {
        m_waiting.push_back(sentence);
        return;
    }
    // Takes the widgets in a ring: after index 2 of three comes (2 + 1) % 3 = 0.
    const std::size_t next = (m_latest + 1) % m_notifications.size();
    m_notifications[next]->setAccessibleName(sentence);
    show(next);
}

void Announcer::show(std::size_t at)
{
    m_notifications[m_latest]->hide();
    m_latest = at;
    // Shown anew for each sentence: a screen reader speaks a notification when it appears.
    m_notifications[at]->hide();
    m_notifications[at]->show();
}

void Announcer::windowActivated()
{
    // Called from the watcher's own event filter: it goes once the event is handled.
    m_firstActivation.release()->deleteLater();
    std::vector<QString> waiting;
    waiting.swap(m_waiting);
    // Only the latest sentences fit in the notifications without one replacing another unread.
    const std::size_t from = waiting.size() > m_notifications.size() ? waiting.size() - m_notifications.size() : 0;
    // With five waiting and three widgets, `from` is 2 and the last three are said. The watcher
    // was released above, so say() speaks them and does not queue them again.
    for (std::size_t at = from; at < waiting.size(); ++at)
        say(waiting[at]);
}

bool isAnnouncement(const QWidget* widget)
{
    return dynamic_cast<const Announcement*>(widget) != nullptr;
}

bool isAnnouncementArea(const QWidget* widget)
{
    return dynamic_cast<const AnnouncementArea*>(widget) != nullptr;
}

} // namespace vantrel::qt

#include "ui/qt/announcer.h"

#include <QAccessible>
#include <QWidget>

namespace vantrel::qt {

namespace {

class AnnouncementArea final : public QWidget {
public:
    using QWidget::QWidget;
};

class Announcement final : public QWidget {
public:
    using QWidget::QWidget;
};

// How long what was said before the bridge was up stays news: the bridge
// joins the accessibility bus within moments of the start.
constexpr qint64 unheardNewsMs = 10'000;

} // namespace

class Announcer::Observer final : public QAccessible::ActivationObserver {
public:
    explicit Observer(Announcer& announcer) : m_announcer(announcer) { QAccessible::installActivationObserver(this); }
    ~Observer() override { QAccessible::removeActivationObserver(this); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            m_announcer.accessibilityStarted();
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
    m_observer = std::make_unique<Observer>(*this);
}

Announcer::~Announcer() = default;

void Announcer::say(const QString& sentence)
{
    if (!QAccessible::isActive()) {
        if (m_unheard.empty())
            m_sinceUnheard.start();
        m_unheard.push_back(sentence);
    }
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

void Announcer::accessibilityStarted()
{
    std::vector<QString> unheard;
    unheard.swap(m_unheard);
    if (unheard.empty() || m_sinceUnheard.elapsed() > unheardNewsMs)
        return;
    // Only the latest sentences fit in the notifications without one replacing another unread.
    const std::size_t from = unheard.size() > m_notifications.size() ? unheard.size() - m_notifications.size() : 0;
    for (std::size_t at = from; at < unheard.size(); ++at)
        say(unheard[at]);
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

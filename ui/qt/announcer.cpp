#include "ui/qt/announcer.h"

#include <QWidget>

#include <algorithm>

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

// "Top left cell: X" and "Player-2" become "Top left cell: X. Player-2."
QString sentence(const QString& text)
{
    const QChar last = text.back();
    return last == u'.' || last == u'!' || last == u'?' ? text : text + u'.';
}

} // namespace

Announcer::Announcer(QWidget* parent)
{
    auto* area = new AnnouncementArea(parent);
    area->setGeometry(0, 0, 0, 0);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_notification = new Announcement(area);
    m_notification->setGeometry(0, 0, 0, 0);
    m_notification->hide();
}

void Announcer::changed(const QObject* control, const QString& text)
{
    const auto found = std::find_if(m_changes.begin(), m_changes.end(),
                                    [control](const Change& change) { return change.control == control; });
    if (found != m_changes.end())
        found->text = text;
    else
        m_changes.push_back({control, text});
}

void Announcer::beginEvent()
{
    m_changes.clear();
}

void Announcer::endEvent()
{
    QStringList sentences;
    for (const Change& change : m_changes)
        if (!change.text.isEmpty())
            sentences.append(sentence(change.text));
    m_changes.clear();
    if (sentences.isEmpty())
        return;
    m_notification->setAccessibleName(sentences.join(u' '));
    // Shown anew for each event: a screen reader speaks a notification when it appears.
    m_notification->hide();
    m_notification->show();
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

/*
 * Makes a screen reader speak by showing a widget of no size that carries the sentence as its
 * accessible name. The two classes add nothing to QWidget but a type, by which the accessibility
 * factory tells them apart.
 */
#include "ui/qt/announcer.h"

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

} // namespace

Announcer::Announcer(QWidget* parent)
{
    // The parent owns the area and the area owns the notification, so the announcer deletes
    // neither.
    auto* area = new AnnouncementArea(parent);
    area->setGeometry(0, 0, 0, 0);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_notification = new Announcement(area);
    m_notification->setGeometry(0, 0, 0, 0);
    // Hidden explicitly, or Qt would show it together with its parent before there is a sentence.
    m_notification->hide();
}

void Announcer::say(const QString& sentence)
{
    m_notification->setAccessibleName(sentence);
    // Shown anew for each event: a screen reader speaks a notification when it appears.
    m_notification->hide();
    // show() does nothing on a visible widget, hence the hide() before it; the name is already set
    // when the widget appears.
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

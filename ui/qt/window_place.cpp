#include "ui/qt/window_place.h"

#include "ui/qt/form_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace vantrel::qt {

void WindowPlace::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_workArea = screen->availableGeometry();
    m_frame = m_window.frameExtents().value_or(QMargins());
    centreIn(m_frame);
    if (!m_window.windowHandle())
        return;
    // The manager tells its frame after the window was first placed, and some
    // tell one before the map that is not the one they draw (another window
    // type's, or none): the window is centred again by each it tells until
    // one comes once the window shows, before the player can have moved it.
    m_watch = x11::watchFrameExtents(*m_window.windowHandle(), [this](QMargins frame) {
        if (frame == m_frame)
            return;
        m_frame = frame;
        QTimer::singleShot(0, &m_window, [this] {
            if (m_window.windowHandle() && m_window.windowHandle()->isExposed())
                m_watch.reset();
            centreIn(m_frame);
        });
    });
}

void WindowPlace::centreIn(QMargins frame)
{
    const QRect framed =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, m_window.size().grownBy(frame), m_workArea);
    m_window.setGeometry(framed.marginsRemoved(frame));
}

void WindowPlace::remember()
{
    m_watch.reset();
    if (m_window.isVisible())
        m_hiddenAt = m_window.geometry().topLeft();
}

void WindowPlace::restore()
{
    if (m_hiddenAt && !m_window.isVisible())
        m_window.setGeometry(QRect(*m_hiddenAt, m_window.size()));
}

} // namespace vantrel::qt

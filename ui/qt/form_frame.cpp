#include "ui/qt/form_frame.h"

#include "ui/qt/title_bar.h"
#include "ui/qt/wayland_compositor.h"
#include "ui/qt/x11_window.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace vantrel::qt {

namespace {

Qt::WindowFlags frameFlags(const FormDesign& design)
{
    const bool tool = design.borderStyle == BorderStyle::FixedToolWindow;
    // Qt drops the frameless flag when any button hint comes with it.
    if (FormFrame::drawsOwnTitleBar())
        return (tool ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    flags |= tool ? Qt::Tool : Qt::Window;
    if (!tool)
        flags |= Qt::WindowSystemMenuHint;
    if (design.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (design.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

bool FormFrame::drawsOwnTitleBar()
{
    return wayland::running() && !wayland::drawsDecorations();
}

FormFrame::FormFrame(const FormDesign& design, std::function<bool()> closeBox)
    : QWidget(nullptr, frameFlags(design)), m_closeBox(std::move(closeBox)),
      m_toolWindow(design.borderStyle == BorderStyle::FixedToolWindow), m_minimiseButton(design.minButton),
      m_body(new QWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (drawsOwnTitleBar()) {
        // A compositor that insists on a maximised or full-screen state gets
        // it: the window then fills what the compositor gives, the title bar
        // and the body at their size in its corner, the rest transparent.
        setAttribute(Qt::WA_TranslucentBackground);
        auto* column = new QWidget(this);
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(0);
        columnLayout->setSizeConstraint(QLayout::SetFixedSize);
        columnLayout->addWidget(new TitleBar(this, m_toolWindow, design.minButton));
        m_body->setParent(column);
        m_body->setAutoFillBackground(true);
        columnLayout->addWidget(m_body);
        layout->addWidget(column, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    } else {
        // The minimum and maximum sizes the manager or compositor is told are the same.
        layout->addWidget(m_body);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void FormFrame::askForFrameExtents()
{
    if (!x11::running())
        return;
    winId();
    // The manager sizes the frame by the hints, so they go first.
    setWindowManagerHints();
    x11::askForFrameExtents(*windowHandle());
}

void FormFrame::setWindowManagerHints()
{
    if (x11::running() && windowHandle())
        x11::setHints(*windowHandle(), {.toolWindow = m_toolWindow, .minimiseButton = m_minimiseButton});
}

void FormFrame::showEvent(QShowEvent* event)
{
    // Before each map: a manager forgets a window's states when it is withdrawn.
    if (!event->spontaneous())
        setWindowManagerHints();
    // The compositor's word on the window's state reaches the window, not the
    // widget, when the widget already took the state it asked for; so do its
    // surface's exposes and its hiding.
    if (wayland::running() && windowHandle()) {
        if (!m_surfaceTeller)
            m_surfaceTeller =
                wayland::tellSurface(*windowHandle(), {.outOfTaskList = m_toolWindow, .fixedSize = drawsOwnTitleBar()});
        if (drawsOwnTitleBar() || m_surfaceTeller)
            windowHandle()->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

FormFrame::~FormFrame() = default;

bool FormFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && m_surfaceTeller) {
        // Told before the surface's first frame, which the expose paints.
        if (event->type() == QEvent::Expose)
            m_surfaceTeller->exposed();
        else if (event->type() == QEvent::Hide)
            m_surfaceTeller->hidden();
    }
    // Back in the normal state by the compositor's configure: the next
    // maximise or full screen is the player's, asked anew to go back.
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange && event->spontaneous() &&
        !(windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_askedForNormal = false;
    return QWidget::eventFilter(watched, event);
}

void FormFrame::closeEvent(QCloseEvent* event)
{
    if (m_closeBox())
        event->accept();
    else
        event->ignore();
}

void FormFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && drawsOwnTitleBar()) {
        // Asked once to go back to normal; a compositor that maximises the
        // window again means it, and the window stays so. The normal state the
        // window itself asks for is not the compositor's answer.
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            if (!m_askedForNormal) {
                m_askedForNormal = true;
                QTimer::singleShot(0, this, [this] {
                    m_askingForNormal = true;
                    showNormal();
                    m_askingForNormal = false;
                });
            }
        } else if (!m_askingForNormal) {
            m_askedForNormal = false;
        }
    }
    // A compositor takes a new state with the surface's next commit: a window
    // of a fixed size has nothing new to draw, and is painted anew for it.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        update();
}

} // namespace vantrel::qt

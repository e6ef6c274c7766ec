#include "ui/qt/form_frame.h"

#include "ui/qt/title_bar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QVBoxLayout>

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
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

FormFrame::FormFrame(const FormDesign& design, std::function<bool()> closeBox)
    : QWidget(nullptr, frameFlags(design)), m_closeBox(std::move(closeBox)),
      m_toolWindow(design.borderStyle == BorderStyle::FixedToolWindow), m_body(new QWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (drawsOwnTitleBar()) {
        // The compositor may make the window larger than its body (a maximised
        // state must be obeyed); what lies beyond the title bar and the body
        // stays transparent.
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
        layout->addWidget(m_body);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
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
    if (event->type() == QEvent::WindowStateChange && drawsOwnTitleBar() &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] { showNormal(); });
    if (event->type() == QEvent::ActivationChange)
        update();
}

} // namespace vantrel::qt

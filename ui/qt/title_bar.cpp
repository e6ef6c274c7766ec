#include "ui/qt/title_bar.h"

#include "ui/qt/fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace vantrel::qt {

namespace {

constexpr int normalHeight = 20;
constexpr int toolWindowHeight = 16;

QToolButton* titleButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    return button;
}

} // namespace

TitleBar::TitleBar(QWidget* window, bool small, bool minimiseButton)
    : QWidget(window), m_height(small ? toolWindowHeight : normalHeight)
{
    if (minimiseButton) {
        m_minimise = titleButton(this, QStyle::SP_TitleBarMinButton, tr("Minimise"));
        connect(m_minimise, &QAbstractButton::clicked, window, &QWidget::showMinimized);
    }
    m_close = titleButton(this, QStyle::SP_TitleBarCloseButton, tr("Close"));
    connect(m_close, &QAbstractButton::clicked, window, &QWidget::close);
    setFixedHeight(m_height);
}

QSize TitleBar::sizeHint() const
{
    return {0, m_height};
}

void TitleBar::resizeEvent(QResizeEvent*)
{
    const int side = m_height - 2;
    m_close->setGeometry(width() - side - 1, 1, side, side);
    if (m_minimise)
        m_minimise->setGeometry(width() - 2 * side - 2, 1, side, side);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    painter.fillRect(rect(), palette().color(active ? QPalette::Highlight : QPalette::Mid));
    painter.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::Window));
    const int buttons = (m_minimise ? 2 : 1) * m_height;
    const QRect room = rect().adjusted(4, 0, -buttons, 0);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(m_height * 3 / 5);
    const QString title = window()->windowTitle();
    painter.setFont(fittedFont(font, title, room.size()));
    painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}

} // namespace vantrel::qt

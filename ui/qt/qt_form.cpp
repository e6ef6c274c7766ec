#include "ui/qt/qt_form.h"

#include "ui/forms/form_runtime.h"
#include "ui/forms/menu_tree.h"
#include "ui/forms/tab_order.h"
#include "ui/qt/colours.h"
#include "ui/qt/form_frame.h"
#include "ui/qt/pictures.h"
#include "ui/qt/pixels.h"
#include "ui/qt/text.h"
#include "ui/qt/wayland_compositor.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vantrel::qt {

QtForm::QtForm(const FormDesign& design, FormEvents& events, ProgramSession& session, const QtForm* owner)
    : FormWindow(design, events, session), m_owner(owner),
      m_window(std::make_unique<FormFrame>(design, [this] { return pressCloseBox(); })), m_place(*m_window)
{
    m_window->setWindowTitle(toQString(FormWindow::design().caption));
    if (design.icon != Picture::None)
        m_window->setWindowIcon(iconOf(design.icon));

    QWidget* body = m_window->body();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QSize clientSize(pixels(design.clientWidth), pixels(design.clientHeight));
    const QPalette palette = m_window->palette();
    m_canvas = new FormCanvas(body, clientSize, toQColor(design.foreColor, palette), design.font);
    QPalette background = m_canvas->palette();
    background.setColor(QPalette::Window, toQColor(design.backColor, palette));
    m_canvas->setPalette(background);
    m_canvas->setAutoFillBackground(true);
    layout->addWidget(m_canvas);
    m_announcer = std::make_unique<Announcer>(m_canvas);

    m_controls.resize(design.controls.size());
    buildControls(*this);
    if (!design.menu.empty())
        buildMenu();
    bindKeys();
    setTabOrder();
}

QtForm::~QtForm() = default;

CommandButton& QtForm::makeButton(const ControlDesign& design)
{
    auto button = std::make_unique<QtButton>(m_canvas, design);
    QObject::connect(button->button(), &QAbstractButton::clicked, m_window.get(),
                     [this, id = design.id, index = design.index] { deliverClick(id, index); });
    return kept(design, std::move(button));
}

Label& QtForm::makeLabel(const ControlDesign& design)
{
    return kept(design, std::make_unique<QtLabel>(m_canvas, design));
}

Image& QtForm::makeImage(const ControlDesign& design)
{
    return kept(design, std::make_unique<QtImage>(m_canvas, design));
}

void QtForm::makeLine(const ControlDesign& design)
{
    kept(design, std::make_unique<QtLine>(m_canvas, design));
}

template <typename Control>
Control& QtForm::kept(const ControlDesign& record, std::unique_ptr<Control> control)
{
    Control& made = *control;
    m_controls.at(static_cast<std::size_t>(&record - design().controls.data())) = std::move(control);
    return made;
}

void QtForm::buildMenu()
{
    QWidget* body = m_canvas->parentWidget();
    auto* bar = new QMenuBar(body);
    const auto keep = [this](const MenuDesign& item, QAction* action) {
        if (const auto keys = shortcutKeys(item.shortcut))
            action->setShortcut(QKeySequence(toQString(keys->text), QKeySequence::PortableText));
        m_menu.push_back({item.id, action});
    };
    for (const MenuBranch& branch : menuTree(design())) {
        QMenu* menu = bar->addMenu(toQString(branch.title->caption));
        keep(*branch.title, menu->menuAction());
        for (const MenuDesign* command : branch.commands) {
            QAction* action = menu->addAction(toQString(command->caption));
            QObject::connect(action, &QAction::triggered, m_window.get(),
                             [this, id = command->id] { deliverMenuCommand(id); });
            keep(*command, action);
        }
    }
    body->layout()->setMenuBar(bar);
}

namespace {

QKeySequence keySequence(Shortcut shortcut)
{
    switch (shortcut) {
    case Shortcut::None: break;
    case Shortcut::CtrlN: return QKeySequence(Qt::CTRL | Qt::Key_N);
    case Shortcut::CtrlZ: return QKeySequence(Qt::CTRL | Qt::Key_Z);
    case Shortcut::CtrlShiftZ: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    case Shortcut::CtrlY: return QKeySequence(Qt::CTRL | Qt::Key_Y);
    }
    return {};
}

} // namespace

void QtForm::bindKeys()
{
    for (const KeyDesign& key : design().keys) {
        auto* shortcut = new QShortcut(keySequence(key.shortcut), m_window.get());
        QObject::connect(shortcut, &QShortcut::activated, m_window.get(),
                         [this, id = key.id] { deliverOwnCommand(id); });
    }
}

void QtForm::clickAfter(int milliseconds, ControlId id)
{
    auto found = std::find_if(m_timers.begin(), m_timers.end(), [&](const auto& timer) { return timer.first == id; });
    if (found == m_timers.end()) {
        auto* timer = new QTimer(m_window.get());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, m_window.get(), [this, id] { deliverOwnCommand(id); });
        found = m_timers.insert(m_timers.end(), {id, timer});
    }
    found->second->start(milliseconds);
}

void QtForm::setTabOrder()
{
    QWidget* previous = nullptr;
    for (const std::size_t record : tabOrder(design())) {
        if (!takesFocus(design().controls[record]))
            continue;
        QWidget* stop = m_controls[record]->widget();
        if (previous)
            QWidget::setTabOrder(previous, stop);
        else
            m_firstTabStop = stop;
        previous = stop;
    }
    if (m_firstTabStop)
        m_firstTabStop->setFocus(Qt::OtherFocusReason);
}

void QtForm::announce(std::string_view sentence)
{
    m_announcer->say(toQString(sentence));
}

QWidget* QtForm::widget(ControlId id, std::int16_t index) const
{
    return m_controls[recordOf(design(), id, index)]->widget();
}

QAction* QtForm::action(ControlId id) const
{
    const auto found = std::find_if(m_menu.begin(), m_menu.end(), [&](const MenuItem& m) { return m.id == id; });
    return found == m_menu.end() ? nullptr : found->action;
}

void QtForm::showWindow(bool visible)
{
    FormFrame& window = *m_window;
    if (!visible) {
        m_place.remember();
        window.hide();
        return;
    }
    if (!m_shownBefore) {
        m_shownBefore = true;
        window.adjustSize();
        if (m_owner) {
            window.winId();
            window.windowHandle()->setTransientParent(m_owner->topLevel()->windowHandle());
        }
        if (design().centreOnScreen)
            m_place.centre();
    } else {
        m_place.restore();
    }
    if (window.isMinimized())
        window.showNormal();
    else if (window.isVisible() && wayland::running())
        // A Wayland client cannot raise its own window, and not every
        // compositor activates one on request (sway does not, kwin covered it
        // with the main window); it may even have minimised it without
        // telling. Shown anew, the window comes back on top, with the keyboard.
        window.hide();
    window.show();
    window.raise();
    window.activateWindow();
    if (m_firstTabStop && !window.focusWidget())
        m_firstTabStop->setFocus(Qt::ActiveWindowFocusReason);
}

void QtForm::setCaption(std::string_view caption)
{
    m_window->setWindowTitle(toQString(caption));
    // A title bar of the window's own paints the title too.
    m_window->update();
}

void QtForm::print(std::string_view text)
{
    m_canvas->print(text);
}

} // namespace vantrel::qt

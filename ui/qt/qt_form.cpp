/*
 * Turns a form's design into a live Qt window and joins it to the form library's base class. The
 * constructor builds the frame, canvas, controls, menu, keys and tab stops in that order, since
 * the keys look up menu actions and the tab order looks up control widgets. Clicks, menu choices,
 * keys and timers go to the base class through its deliver and press functions, while the
 * overrides here carry the library's state out to the widgets. Controls are found by their
 * record's position in the design, menu actions by id. Size and owner are settled once, before the
 * window is first placed or shown.
 */
#include "ui/qt/qt_form.h"

#include "ui/forms/form_runtime.h"
#include "ui/forms/menu_tree.h"
#include "ui/forms/pixels.h"
#include "ui/forms/tab_order.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/colours.h"
#include "ui/qt/form_frame.h"
#include "ui/qt/pictures.h"
#include "ui/qt/text.h"
#include "ui/qt/wayland_compositor.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <map>

namespace vantrel::qt {

QtForm::QtForm(const FormDesign& design, FormEvents& events, ProgramSession& session, const QtForm* owner)
    : FormWindow(design, events, session), m_owner(owner),
      m_window(std::make_unique<FormFrame>(design, [this] { return pressCloseBox(); }))
{
    m_window->setWindowTitle(toQString(FormWindow::design().caption));
    if (design.icon != Picture::None)
        m_window->setWindowIcon(iconOf(design.icon));

    QWidget* body = m_window->body();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The body is held at its layout's size hint, so canvas and menu bar decide its size and it
    // cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QPalette palette = m_window->palette();
    m_canvas = new FormCanvas(body, FormWindow::design(), toQColor(design.foreColour, palette));
    QPalette background = m_canvas->palette();
    background.setColor(QPalette::Window, toQColor(design.backColour, palette));
    m_canvas->setPalette(background);
    m_canvas->setAutoFillBackground(true);
    layout->addWidget(m_canvas);
    m_announcer = std::make_unique<Announcer>(m_canvas);

    // Every record gets an empty slot first: buildControls calls back the make functions of this
    // object, and holdAtRecord fills slots that must already exist. The canvas must exist by then
    // too, as the widgets' parent.
    m_controls.resize(design.controls.size());
    buildControls(*this);
    if (!design.menu.empty())
        buildMenu();
    bindKeys();
    setTabOrder();
}

// Members go in reverse order of declaration, so the control objects, the announcer and the frame
// watch are gone before the window whose widgets they work on.
QtForm::~QtForm() = default;

CommandButton& QtForm::makeButton(const ControlDesign& design)
{
    auto button = std::make_unique<QtButton>(m_canvas, design);
    // The click carries id and index by value, so that each element of a control array reports
    // itself. With the window as context, the connection ends when the window does.
    QObject::connect(button->button(), &QAbstractButton::clicked, m_window.get(),
                     [this, id = design.id, index = design.index] { deliverClick(id, index); });
    return holdAtRecord(design, std::move(button));
}

Label& QtForm::makeLabel(const ControlDesign& design)
{
    return holdAtRecord(design, std::make_unique<QtLabel>(m_canvas, design));
}

Image& QtForm::makeImage(const ControlDesign& design)
{
    return holdAtRecord(design, std::make_unique<QtImage>(m_canvas, design));
}

void QtForm::makeLine(const ControlDesign& design)
{
    holdAtRecord(design, std::make_unique<QtLine>(m_canvas, design));
}

template <typename Control>
Control& QtForm::holdAtRecord(const ControlDesign& record, std::unique_ptr<Control> control)
{
    // The slot number is the record's distance from the start of the design's array: the third
    // record lies 2 past the start and fills slot 2. The record must therefore be an element of
    // design().controls itself, not a copy. The reference stays good after the move, which hands
    // over the pointer and leaves the object where it is.
    Control& made = *control;
    m_controls.at(static_cast<std::size_t>(&record - design().controls.data())) = std::move(control);
    return made;
}

void QtForm::buildMenu()
{
    QWidget* body = m_canvas->parentWidget();
    auto* bar = new QMenuBar(body);
    for (const MenuEntry& title : menuTree(design())) {
        auto* menu = new FormMenu(toQString(title.item->caption), bar);
        bar->addMenu(menu);
        // A title's own action is kept as well, so that showMenuItem can enable or disable a whole
        // menu.
        m_menu.push_back({title.item->id, menu->menuAction()});
        addMenuItems(*menu, title.entries);
    }
    body->layout()->setMenuBar(bar);
}

// Fills one menu and calls itself for each submenu. The group map lasts for one call, so group 1
// in a menu and group 1 in its submenu are two separate groups.
void QtForm::addMenuItems(QMenu& menu, const std::vector<MenuEntry>& entries)
{
    // A radio group's items belong to one exclusive action group, which the style draws with round marks.
    std::map<std::uint8_t, QActionGroup*> radioGroups;
    for (const MenuEntry& entry : entries) {
        const MenuDesign& item = *entry.item;
        QAction* action = nullptr;
        if (item.kind == MenuKind::Submenu) {
            auto* submenu = new FormMenu(toQString(item.caption), &menu);
            menu.addMenu(submenu);
            addMenuItems(*submenu, entry.entries);
            action = submenu->menuAction();
        } else {
            // Qt moves the mark of a checkable item by itself when it is chosen; the form library shows the
            // item's state again right after.
            action = new MenuAction(item.kind == MenuKind::Separator ? QString() : toQString(item.caption), item.kind,
                                    &menu);
            menu.addAction(action);
            // A separator gets no command and no entry in m_menu, so action() gives null for its
            // id and showMenuItem passes over it.
            if (item.kind == MenuKind::Separator)
                continue;
            if (item.kind == MenuKind::Radio) {
                // The reference is to the map's slot, null when the number first turns up; the new
                // group is stored through it, and the next item with that number joins the same
                // group.
                QActionGroup*& group = radioGroups[item.group];
                if (!group) {
                    group = new QActionGroup(&menu);
                    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
                }
                group->addAction(action);
            }
            QObject::connect(action, &QAction::triggered, m_window.get(),
                             [this, id = item.id] { deliverMenuCommand(id); });
        }
        if (!item.hint.empty()) {
            // The tooltip for the eye, the status tip for a screen reader, which reads it as the item's description.
            action->setToolTip(toQString(item.hint));
            action->setStatusTip(toQString(item.hint));
            menu.setToolTipsVisible(true);
        }
        m_menu.push_back({item.id, action});
    }
}

void QtForm::showMenuItem(const MenuDesign& item, const MenuItemState& state)
{
    QAction* shown = action(item.id);
    if (!shown)
        return;
    shown->setEnabled(state.enabled);
    // Menu titles and submenus are plain actions, for which the cast gives null; they take the
    // enabled state alone.
    auto* choice = dynamic_cast<MenuAction*>(shown);
    if (choice && choice->isCheckable() && choice->isChecked() != state.checked) {
        // setChecked does not emit triggered, so showing a state does not deliver the command
        // again. A screen reader is told just when the mark really changes here.
        choice->setChecked(state.checked);
        tellChecked(*choice);
    }
}

void QtForm::bindKeys()
{
    for (const KeyBinding& key : keys()) {
        const QKeySequence chord(toQString(shortcutText(key.chord)), QKeySequence::PortableText);
        // A menu command's key belongs to its item, which then shows it and names it to a screen reader.
        if (QAction* item = key.effect == KeyEffect::MenuCommand ? action(key.id) : nullptr) {
            item->setShortcut(chord);
            // A second shortcut on the same chord would make it ambiguous to Qt, and then neither
            // would be activated. A menu command without an item in the menu falls through to the
            // window's shortcut below.
            continue;
        }
        auto* shortcut = new QShortcut(chord, m_window.get());
        QObject::connect(shortcut, &QShortcut::activated, m_window.get(),
                         [this, pressed = key.chord] { pressKey(pressed); });
    }
}

// Each id has one single-shot timer, made at the first request and used again after that. Starting
// a running timer restarts it: with 500 ms asked for at 0 and again at 200, one click comes, at
// 700.
void QtForm::clickAfter(int milliseconds, ControlId id)
{
    auto found = std::find_if(m_timers.begin(), m_timers.end(), [&](const auto& timer) { return timer.first == id; });
    if (found == m_timers.end()) {
        auto* timer = new QTimer(m_window.get());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, m_window.get(), [this, id] { deliverDueClick(id); });
        found = m_timers.insert(m_timers.end(), {id, timer});
    }
    found->second->start(milliseconds);
}

// Links the stops pairwise in design order: for A, B and C it sets A before B, then B before C.
// Each call builds on the one before, so they must run from first to last. The first stop is
// remembered for showWindow.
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

void QtForm::speak(std::string_view sentence)
{
    m_announcer->say(toQString(sentence));
}

QWidget* QtForm::widget(ControlId id, std::int16_t index) const
{
    return m_controls[recordOf(design(), id, index)]->widget();
}

QAction* QtForm::action(ControlId id) const
{
    const auto found = std::find_if(m_menu.begin(), m_menu.end(), [&](const ShownItem& m) { return m.id == id; });
    return found == m_menu.end() ? nullptr : found->action;
}

void QtForm::prepareFirstShow()
{
    if (m_prepared)
        return;
    m_prepared = true;
    m_window->adjustSize();
    if (m_owner) {
        // Asking for the id forces the native window into being; until then windowHandle() may be
        // null, and the next line goes through it.
        m_window->winId();
        m_window->windowHandle()->setTransientParent(m_owner->topLevel()->windowHandle());
    }
}

bool QtForm::windowShown() const
{
    return m_window->isVisible();
}

ScreenRect QtForm::workArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the area is empty, 0 by 0.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    return {area.left(), area.top(), area.width(), area.height()};
}

ScreenRect QtForm::clientRect()
{
    // The geometry leaves out the frame, and its size means something once adjustSize has run.
    prepareFirstShow();
    const QRect client = m_window->geometry();
    return {client.left(), client.top(), client.width(), client.height()};
}

// The first call starts the watch and normally answers with zero margins; later calls return the
// last frame told. If the manager then tells a top of 30, that is stored, frameChanged() runs, and
// the next call returns 30 at the top.
FrameMargins QtForm::frameMargins()
{
    prepareFirstShow();
    if (!m_frame) {
        // None is known until the manager tells it.
        m_window->askForFrameExtents();
        // This must be set before the watch starts, since the callback compares with it: a report
        // of zero margins then counts as no news.
        m_frame = QMargins();
        // The manager tells its frame after the window was first placed, and
        // some tell one before the map that is not the one they draw (another
        // window type's, or none): the window is centred again by each it
        // tells until one comes once the window shows.
        if (m_window->windowHandle())
            m_frameWatch = x11::watchFrameExtents(*m_window->windowHandle(), [this](QMargins frame) {
                if (frame == m_frame)
                    return;
                m_frame = frame;
                // Put off to the event loop, because resetting the watch here would destroy it
                // while its own callback is still running.
                QTimer::singleShot(0, m_window.get(), [this] {
                    if (m_window->windowHandle() && m_window->windowHandle()->isExposed())
                        m_frameWatch.reset();
                    frameChanged();
                });
            });
    }
    return {m_frame->left(), m_frame->top(), m_frame->right(), m_frame->bottom()};
}

void QtForm::moveClientTo(ScreenPoint place)
{
    m_window->setGeometry(QRect(QPoint(place.x, place.y), m_window->size()));
}

// A slot without a control counts as not focused, but a record number past the end throws.
bool QtForm::hasFocus(std::size_t record) const
{
    const QtControl* control = m_controls.at(record).get();
    return control && control->widget()->hasFocus();
}

// Without a record the focus goes to the window itself, which takes it away from the controls.
void QtForm::setFocus(std::optional<std::size_t> record)
{
    if (record)
        m_controls.at(*record)->widget()->setFocus(Qt::TabFocusReason);
    else
        m_window->setFocus(Qt::TabFocusReason);
}

void QtForm::showLook(std::size_t record, const ControlLook& look)
{
    if (QtControl* control = m_controls.at(record).get())
        control->showLook(look);
}

void QtForm::showWindowLook(const ControlLook& look)
{
    QPalette background = m_canvas->palette();
    // System colours are resolved in the window's palette, as the canvas's own Window role holds
    // whatever look was set last.
    background.setColor(QPalette::Window, toQColor(look.face, m_window->palette()));
    m_canvas->setPalette(background);
    m_canvas->setTextColour(toQColor(look.text, m_window->palette()));
}

void QtForm::showWindow(bool visible)
{
    FormFrame& window = *m_window;
    if (!visible) {
        // Hiding ends the watch for good: m_frame keeps its value, so frameMargins does not start
        // another and later shows use the last frame told.
        m_frameWatch.reset();
        window.hide();
        return;
    }
    prepareFirstShow();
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
    // The first stop is a fallback; a window that already has a focus widget keeps it when shown
    // again.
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

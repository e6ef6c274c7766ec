// The main window on real Qt widgets: real clicks and keys, and the pixels they paint.

#include "tests/qt/private_config.h"
#include "tests/support/games.h"
#include "ui/qt/announcer.h"
#include "ui/qt/qt_runtime.h"
#include "ui/qt/text.h"
#include "ui/windows/about_window.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>

using namespace vantrel;
using vantrel::qt::QtForm;
using vantrel::qt::QtRuntime;

namespace {

// Compared exactly with painted pixels: colours() writes the first two as 'g' and 't', and
// smileyPixels() counts the third.
const QColor Green(12, 240, 15);
const QColor Teal(0, 192, 192);
const QColor Yellow(255, 255, 0);

// A range instead of one exact colour, so that the slightly blended pixels at the edges of
// smoothed letters count as red too.
bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// One running game with its window shown and active, built anew by each test. The members are
// initialised in the order they are declared, and each needs the ones before it: the main window
// takes the runtime, the form is looked up by the main window, and the window is taken from the
// form.
struct Game {
    Game() : mainWindow(runtime), form(*runtime.formOf(mainWindow)), window(*form.topLevel())
    {
        form.setVisible(true);
        QApplication::setActiveWindow(&window);
    }

    QWidget* cell(int i) const { return form.widget(main_window::cells, static_cast<std::int16_t>(i)); }
    QAbstractButton* cellButton(int i) const { return qobject_cast<QAbstractButton*>(cell(i)); }
    QLabel* label(ControlId id) const { return qobject_cast<QLabel*>(form.widget(id)); }

    void click(std::initializer_list<int> cells) const
    {
        for (const int i : cells)
            QTest::mouseClick(cell(i), Qt::LeftButton);
    }

    // The board as nine characters, row by row, with a dot for an empty cell: after clicks on 0,
    // 3, 1, 4 and 2 it is "XXXOO....".
    QString captions() const
    {
        QString result;
        for (int i = 0; i < 9; ++i)
            result += cellButton(i)->text().isEmpty() ? QStringLiteral(".") : cellButton(i)->text();
        return result;
    }

    // What the player sees, as one picture of the whole window.
    QImage screen() const { return window.grab().toImage(); }

    // A widget's rectangle in the window's coordinates, which are also those of the picture from
    // screen() as long as one unit is one pixel.
    QRect rectOf(QWidget* widget) const { return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()); }

    // The face of a cell, away from its edge, focus mark and caption.
    QColor faceOf(const QImage& shot, int i) const { return shot.pixelColor(rectOf(cell(i)).topLeft() + QPoint(6, 6)); }

    // The board's faces as nine letters. The plain face is read from the palette because it
    // depends on the style in use; a colour that is none of the three becomes '?', which shows in
    // the failed comparison which cell is wrong.
    QString colours(const QImage& shot) const
    {
        const QColor buttonFace = cell(0)->palette().color(QPalette::Button);
        QString result;
        for (int i = 0; i < 9; ++i) {
            const QColor c = faceOf(shot, i);
            result += c == Green ? u'g' : c == Teal ? u't' : c == buttonFace ? u'.' : u'?';
        }
        return result;
    }

    // QRect's bottom() and right() are the last row and column inside it, hence the <=: a cell 33
    // high with its top at 72 ends at 104.
    int countPixels(const QImage& shot, QRect area, auto predicate) const
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += predicate(shot.pixelColor(x, y)) ? 1 : 0;
        return count;
    }

    int smileyPixels(const QImage& shot, ControlId image) const
    {
        return countPixels(shot, rectOf(form.widget(image)), [](QColor c) { return c == Yellow; });
    }

    // The box around the red result text.
    QRect resultTextBox(const QImage& shot) const
    {
        const QRect area = rectOf(form.widget(main_window::resultLabel));
        // Starts as a null rectangle, and uniting that with a pixel gives the pixel alone. If
        // nothing is red it stays null with width 0, so the caller's check on the width fails.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (isRed(shot.pixelColor(x, y)))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // Each test starts with nothing kept by the one before.
    struct NothingKept {
        // The choices are forgotten in the constructor of a member because a statement in Game's
        // own constructor would run too late: the main window, declared further down, would
        // already have been built.
        NothingKept() { test::forgetChoices(); }
    } nothingKept;
    QtRuntime runtime;
    MainWindow mainWindow;
    QtForm& form;
    QWidget& window;
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsAsDesigned()
    {
        Game game;
        // The position checks below need the window to be really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        QCOMPARE(game.window.windowTitle(),
                 QStringLiteral("Vantrel") + QString(38, u' ') + QStringLiteral("Version 1.02"));
        QCOMPARE(game.form.canvas()->size(), QSize(353, 265));
        // Equal limits mean that the player cannot resize the window.
        QCOMPARE(game.window.minimumSize(), game.window.maximumSize());
        const Qt::WindowFlags flags = game.window.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        const QRect available = game.window.screen()->availableGeometry();
        // One pixel of play, since the centre of an odd and of an even length round differently.
        QVERIFY(qAbs(game.window.geometry().center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(game.window.geometry().center().y() - available.center().y()) <= 1);

        QCOMPARE(game.label(main_window::turnLabel)->text(), QStringLiteral("Player-1"));
        QCOMPARE(game.label(main_window::resultLabel)->text(), QString());
        QCOMPARE(game.captions(), QStringLiteral("........."));
        for (int i = 0; i < 9; ++i)
            QVERIFY(game.cell(i)->isEnabled());

        const QImage shot = game.screen();
        QCOMPARE(game.colours(shot), QStringLiteral("........."));
        QCOMPARE(game.smileyPixels(shot, main_window::leftSmiley), 0);
        QCOMPARE(game.smileyPixels(shot, main_window::rightSmiley), 0);
        // The turn label is blue on olive; the rule along the top is drawn.
        const QRect turn = game.rectOf(game.label(main_window::turnLabel));
        // Counting some twenty pixels shows that text was painted without tying the test to one
        // font. The corner checked next is clear of the letters and gives the label's background.
        QVERIFY(game.countPixels(shot, turn, [](QColor c) { return c.blue() > 200 && c.red() < 60; }) > 20);
        QCOMPARE(shot.pixelColor(turn.topLeft()), QColor(128, 128, 0));
        const QPoint ruleStart = game.form.canvas()->mapTo(&game.window, QPoint(0, 0));
        // The rule is one pixel high: black in the canvas's row 0, and the olive band already in
        // row 1.
        QCOMPARE(shot.pixelColor(ruleStart + QPoint(200, 0)), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(ruleStart + QPoint(200, 1)), QColor(128, 128, 0));
    }

    void boardLayoutOverlapsByOnePixel()
    {
        Game game;
        QCOMPARE(game.cell(0)->geometry(), QRect(128, 72, 33, 33));
        // Cells are 33 wide but 32 apart, so neighbours share a column: cell 0 covers 128 to 160
        // and cell 1 starts at 160. Two steps from the first cell give 128 + 64 = 192 and 72 + 64
        // = 136, the corner of cell 8.
        QCOMPARE(game.cell(1)->geometry().left() - game.cell(0)->geometry().left(), 32);
        QCOMPARE(game.cell(8)->geometry(), QRect(192, 136, 33, 33));
        QCOMPARE(game.form.widget(main_window::resultLabel)->geometry(), QRect(8, 192, 345, 65));
        QCOMPARE(game.form.widget(main_window::rightSmiley)->geometry(), QRect(256, 96, 56, 56));
    }

    void winIsPaintedLockedAndCelebrated_data()
    {
        // Each row is the name of a recorded game, which supplies both the moves to click and the
        // captions, colours, result and smileys to expect.
        QTest::addColumn<QByteArray>("name");
        for (const char* name : {"XTopRow", "OAntiDiagonal", "DoubleLine", "Draw"})
            QTest::newRow(name) << QByteArray(name);
    }

    void winIsPaintedLockedAndCelebrated()
    {
        QFETCH(QByteArray, name);
        const testing::GameCase& played = testing::game(name.toStdString());
        const std::vector<int> moves = testing::movesOf(played.moves);
        const QString captions = qt::toQString(played.expected.captions);
        const QString colours = qt::toQString(played.expected.colours);
        const QString result = qt::toQString(played.expected.result);
        const bool smileys = played.expected.smileys;
        Game game;
        for (const int cell : moves)
            QTest::mouseClick(game.cell(cell), Qt::LeftButton);
        QCOMPARE(game.captions(), captions);
        QCOMPARE(game.label(main_window::resultLabel)->text(), result);
        // The whole board is locked once the game is over, cells that were never played included.
        for (int i = 0; i < 9; ++i)
            QVERIFY(!game.cell(i)->isEnabled());

        const QImage shot = game.screen();
        QCOMPARE(game.colours(shot), colours);
        // Both sides are booleans, so one line covers both cases: more than 400 yellow pixels
        // where smileys are expected, and no more than that where they are not.
        QCOMPARE(game.smileyPixels(shot, main_window::leftSmiley) > 400, smileys);
        QCOMPARE(game.smileyPixels(shot, main_window::rightSmiley) > 400, smileys);

        // The result is red and whole: the text stands clear of the label's edges.
        const QRect label = game.rectOf(game.form.widget(main_window::resultLabel));
        const QRect text = game.resultTextBox(shot);
        QVERIFY(text.width() > 150);
        // The label is shrunk by one pixel on each side, so text that reaches its outermost row or
        // column counts as clipped.
        QVERIFY2(label.adjusted(1, 1, -1, -1).contains(text), "the result text is clipped");

        // A disabled cell keeps its caption readable: dark text on its face.
        const QRect firstCell = game.rectOf(game.cell(moves.front()));
        // The inset of 8 pixels leaves out the cell's edge and focus mark, so the dark pixels
        // counted belong to the caption.
        QVERIFY(game.countPixels(shot, firstCell.adjusted(8, 8, -8, -8), [](QColor c) { return c.value() < 120; }) >
                10);

        // A locked board takes no clicks.
        QTest::mouseClick(game.cell(static_cast<int>(std::max<qsizetype>(captions.indexOf(u'.'), 0))), Qt::LeftButton);
        QCOMPARE(game.captions(), captions);
    }

    // Tab moves from cell 0 to cell 1, where Space plays X; one more Tab and Space play O in cell
    // 2. After two moves it is the first player's turn again.
    void keyboardPlaysTheFocusedCell()
    {
        Game game;
        // Without an active window there is no focus widget, and the key clicks below would have
        // nowhere to go.
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        QCOMPARE(QApplication::focusWidget(), game.cell(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), game.cell(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(game.captions(), QStringLiteral(".XO......"));
        QCOMPARE(game.label(main_window::turnLabel)->text(), QStringLiteral("Player-1"));
    }

    void tabOrderRunsOverTheBoardThenNewGame()
    {
        Game game;
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        QList<QWidget*> visited{QApplication::focusWidget()};
        // Ten presses: eight reach the remaining cells, the ninth New Game, and the tenth must
        // wrap round to cell 0. With the starting cell that makes eleven widgets.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        }
        QList<QWidget*> expected;
        for (int i = 0; i < 9; ++i)
            expected.append(game.cell(i));
        expected.append(game.form.widget(main_window::newGameButton));
        expected.append(game.cell(0));
        QCOMPARE(visited, expected);
    }

    void newGameComesFromButtonMenuAndCtrlN_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("button") << 0;
        QTest::newRow("menu access keys") << 1;
        QTest::newRow("Ctrl+N") << 2;
    }

    void newGameComesFromButtonMenuAndCtrlN()
    {
        QFETCH(int, way);
        Game game;
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        game.click({0, 3, 1, 4, 2}); // a win: the board is locked
        switch (way) {
        case 0: QTest::mouseClick(game.form.widget(main_window::newGameButton), Qt::LeftButton); break;
        case 1: {
            // The letter works in two steps: Alt+G opens the menu, and N then has to go to the
            // popup, because it is the popup that knows the item's access key.
            QTest::keyClick(&game.window, Qt::Key_G, Qt::AltModifier);
            QWidget* popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            QCOMPARE(popup, game.form.action(main_window::gameMenu)->menu());
            QTest::keyClick(popup, Qt::Key_N);
            break;
        }
        case 2: QTest::keyClick(&game.window, Qt::Key_N, Qt::ControlModifier); break;
        }
        QCOMPARE(game.captions(), QStringLiteral("........."));
        QCOMPARE(game.label(main_window::turnLabel)->text(), QStringLiteral("Player-1"));
        QCOMPARE(game.label(main_window::resultLabel)->text(), QString());
        const QImage shot = game.screen();
        QCOMPARE(game.colours(shot), QStringLiteral("........."));
        QCOMPARE(game.smileyPixels(shot, main_window::leftSmiley), 0);
        for (int i = 0; i < 9; ++i)
            QVERIFY(game.cell(i)->isEnabled());
        // Shows that the board takes moves again and that X begins, although the game before ended
        // after a move by X.
        game.click({4});
        QCOMPARE(game.captions(), QStringLiteral("....X...."));
    }

    void otherMenuOpensWithItsAccessKey()
    {
        Game game;
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        QTest::keyClick(&game.window, Qt::Key_O, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup, game.form.action(main_window::otherMenu)->menu());
        QTest::keyClick(popup, Qt::Key_A);
        // Checked before it is dereferenced below, so that a menu item that opened nothing fails
        // the test instead of crashing it.
        QVERIFY(game.mainWindow.aboutWindow());
        QVERIFY(game.runtime.formOf(*game.mainWindow.aboutWindow())->topLevel()->isVisible());
    }

    // With a screen reader's bus up, Qt's accessibility bridge gives each key press to the window only once the
    // registry has answered for it, while the letter's shortcut acts at once: on a busy machine the Alt of Alt+G
    // reaches the menu it opened. The menu stays open; a new press of Alt, once Alt went up, still closes it.
    void gameMenuOutlastsTheLatePressOfItsAlt()
    {
        Game game;
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        // The keys go to the QWindow and not to a widget, so they take the path of keys from the
        // desktop, on which Qt passes them to an open popup.
        QWindow* window = game.window.windowHandle();
        QTest::keyPress(window, Qt::Key_G, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup, game.form.action(main_window::gameMenu)->menu());
        // The late press, made by hand: an Alt that arrives after the menu is open, with no key
        // released in between.
        QKeyEvent latePress(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &latePress);
        QVERIFY(popup->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), popup);
        // Releasing G with the Alt modifier makes Qt Test release Alt as well, so the press of Alt
        // that follows is a new one.
        QTest::keyRelease(window, Qt::Key_G, Qt::AltModifier);
        QVERIFY(popup->isVisible());
        QTest::keyPress(window, Qt::Key_Alt);
        QVERIFY(!popup->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void exitAndTheCloseBoxEndTheProgram_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Exit") << false;
        QTest::newRow("close box") << true;
    }

    void exitAndTheCloseBoxEndTheProgram()
    {
        QFETCH(bool, byCloseBox);
        Game game;
        game.click({0, 4});
        // With a game under way and the About window open, ending the program must take both
        // windows with it.
        game.mainWindow.showAbout();
        QWidget* about = game.runtime.formOf(*game.mainWindow.aboutWindow())->topLevel();
        QVERIFY(about->isVisible());
        // Queued for the event loop started below: a request to quit made before exec() would have
        // no loop to end.
        QTimer::singleShot(0, &game.window, [&] {
            if (byCloseBox)
                game.window.close();
            else
                game.form.action(main_window::exitItem)->trigger();
        });
        // If nothing ends the loop within five seconds, it stops with status 99, so the test fails
        // instead of hanging. The timer is local and cannot fire into a later test.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!game.window.isVisible());
        QVERIFY(!about->isVisible());
    }

    void cellsTellTheirMarkToScreenReaders()
    {
        Game game;
        game.click({4});
        QAccessibleInterface* centre = QAccessible::queryAccessibleInterface(game.cell(4));
        QVERIFY(centre);
        // The name carries both the place and the mark, since a reader that hears "X" alone could
        // not tell which cell it is.
        QCOMPARE(centre->text(QAccessible::Name), QStringLiteral("Centre cell: X"));
        QCOMPARE(QAccessible::queryAccessibleInterface(game.cell(0))->text(QAccessible::Name),
                 QStringLiteral("Top left cell: empty"));
    }

    // Qt moves a checkable item's mark by itself when it is chosen; what the menu shows afterwards is the game's.
    void choicesShowTheGamesState()
    {
        Game game;
        QAction* person = game.form.action(main_window::personItem);
        QAction* easy = game.form.action(main_window::easyItem);
        QAction* playsO = game.form.action(main_window::playsOItem);
        QVERIFY(person && easy && playsO);
        QVERIFY(person->isChecked() && !easy->isChecked());
        // Who plays O is a choice only against the computer: with a person as the opponent the
        // item keeps its mark but is disabled, and choosing the easy opponent enables it.
        QVERIFY(playsO->isChecked() && !playsO->isEnabled());
        person->trigger(); // the opponent already chosen: Qt unchecks it, the game checks it again
        QVERIFY(person->isChecked());
        easy->trigger();
        QVERIFY(easy->isChecked() && !person->isChecked() && playsO->isEnabled());
        easy->trigger();
        QVERIFY(easy->isChecked());
        // No move has been made, so there is nothing to undo or redo.
        QVERIFY(!game.form.action(main_window::undoItem)->isEnabled());
        QVERIFY(!game.form.action(main_window::redoItem)->isEnabled());
    }

    // Show Score shows the score label with the session's score, its text in blue on the window's olive band.
    void showScoreShowsTheLabel()
    {
        Game game;
        QLabel* score = game.label(main_window::scoreLabel);
        QVERIFY(score && !score->isVisible());
        // Taken while the label is hidden, for comparison with the picture after it is shown: blue
        // text must appear in the label's box, while the corner keeps its colour because the
        // label's background matches the band behind it.
        const QImage before = game.screen();
        game.form.action(main_window::showScoreItem)->trigger();
        QVERIFY(score->isVisible());
        QCOMPARE(score->text(), QStringLiteral("Player-1 0, Player-2 0, draws 0"));
        QVERIFY(game.form.action(main_window::showScoreItem)->isChecked());
        const QImage after = game.screen();
        const QRect box = game.rectOf(score);
        const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
        QCOMPARE(game.countPixels(before, box, blue), 0);
        QVERIFY(game.countPixels(after, box, blue) > 20);
        QCOMPARE(after.pixelColor(box.topLeft()), before.pixelColor(box.topLeft()));
        game.click({0, 3, 1, 4, 2});
        // The label follows the score while it is showing: the win adds one to Player-1 without
        // the menu item being chosen again.
        QCOMPARE(score->text(), QStringLiteral("Player-1 1, Player-2 0, draws 0"));
        game.form.action(main_window::showScoreItem)->trigger();
        QVERIFY(!score->isVisible());
    }

    // What a screen reader speaks after each click: the notification shown with the event's sentence.
    void eachMoveIsAnnouncedAsOneSentence()
    {
        Game game;
        // The one notification showing.
        const auto announced = [&] {
            // Collects the visible announcements whose accessible role is Notification. Exactly
            // one gives its sentence; several are joined with " | " and none gives an empty
            // string, so either way the comparison fails and shows what was there.
            QStringList shown;
            for (QWidget* child : game.form.canvas()->findChildren<QWidget*>()) {
                QAccessibleInterface* object = QAccessible::queryAccessibleInterface(child);
                if (qt::isAnnouncement(child) && child->isVisible() && object &&
                    object->role() == QAccessible::Notification)
                    shown.append(object->text(QAccessible::Name));
            }
            return shown.size() == 1 ? shown.front() : shown.join(QStringLiteral(" | "));
        };
        game.click({0});
        QCOMPARE(announced(), QStringLiteral("Top left cell: X. Player-2."));
        // Four moves pass before the next check, so it also shows that earlier sentences do not
        // stay behind. The last one names the cell, its mark and the result; while the game goes
        // on, the next player stands in the result's place.
        game.click({3, 1, 4, 2});
        QCOMPARE(announced(), QStringLiteral("Top right cell: X. Player-1 Winner!"));
        QTest::mouseClick(game.form.widget(main_window::newGameButton), Qt::LeftButton);
        QCOMPARE(announced(), QStringLiteral("Player-1."));
    }
};

// Makes a full QApplication, which the widgets in these tests need.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// The game in the player's language, chosen from the environment as the game
// chooses it (ctest sets LANG, LANGUAGE, and VANTREL_EXPECTED_LANGUAGE to the
// catalogue that must be picked, or "English"): every text of the main window
// and the About window's title and OK are the catalogue's, each whole inside
// its control at the scale the test runs at, and games play to a win and a
// draw. Where the game speaks English, its windows are pixel for pixel those
// of a game that chose no language at all. What a screen reader calls a cell
// and the photograph is in the same language.

#include "app/language.h"
#include "po/catalogue.h"
#include "po/language.h"
#include "tests/support/games.h"
#include "ui/forms/button_look.h"
#include "ui/forms/form_texts.h"
#include "ui/qt/application.h"
#include "ui/qt/qt_runtime.h"
#include "ui/windows/about_window.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/board_view.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace vantrel;
using vantrel::qt::QtForm;
using vantrel::qt::QtRuntime;

namespace {

QString text(std::string_view english, const translations::Catalogue* catalogue)
{
    const std::string_view shown = catalogue ? catalogue->translate(english) : english;
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

// The box around the pixels that pass `isText` inside `area`, and whether they make one band of rows.
template <typename IsText>
std::pair<QRect, bool> inkIn(const QImage& image, QRect area, IsText isText)
{
    QRect box;
    bool oneLine = true;
    int lastRow = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool row = false;
        for (int x = area.left(); x <= area.right(); ++x)
            if (isText(image.pixelColor(x, y))) {
                box |= QRect(x, y, 1, 1);
                row = true;
            }
        if (row) {
            oneLine = oneLine && (lastRow < 0 || y == lastRow + 1);
            lastRow = y;
        }
    }
    return {box, oneLine};
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 120;
}

// Both windows of one game: the main window after `moves`, and About open.
struct Windows {
    QtRuntime runtime;
    MainWindow mainWindow{runtime};
    QtForm* main = nullptr;
    QtForm* about = nullptr;

    explicit Windows(const std::vector<int>& moves)
    {
        main = runtime.formOf(mainWindow);
        main->setVisible(true);
        for (const int cell : moves)
            qobject_cast<QAbstractButton*>(main->widget(main_window::cells, static_cast<std::int16_t>(cell)))->click();
        mainWindow.showAbout();
        about = runtime.formOf(*mainWindow.aboutWindow());
    }
    QString label(ControlId id) const { return qobject_cast<QLabel*>(main->widget(id))->text(); }
};

} // namespace

class TranslatedWindowsTest : public QObject {
    Q_OBJECT

private:
    const translations::Catalogue* m_catalogue = nullptr;
    std::unique_ptr<QTranslator> m_qtTexts;

    // A label's text: the colour of its pen, whole inside it, on one line.
    static void checkLabel(QWidget* label, const QString& what)
    {
        const QImage shot = label->grab().toImage();
        const QColor pen = label->palette().color(QPalette::WindowText);
        const auto [ink, oneLine] = inkIn(shot, shot.rect(), [&](QColor c) { return near(c, pen); });
        QVERIFY2(!ink.isEmpty(), qPrintable(what));
        QVERIFY2(shot.rect().adjusted(1, 1, -1, -1).contains(ink), qPrintable(what + QStringLiteral(" is cut off")));
        QVERIFY2(oneLine, qPrintable(what + QStringLiteral(" wraps")));
    }

    // A button's caption: dark pixels inside its raised edge, not touching it,
    // and a clear pixel from the dotted focus mark at its left and right.
    static void checkButton(QWidget* button, const QString& what)
    {
        button->clearFocus();
        const QImage shot = button->grab().toImage();
        const double scale = shot.devicePixelRatio();
        const int edge = static_cast<int>(std::ceil(2 * scale));
        const QRect inside = shot.rect().adjusted(edge, edge, -edge, -edge);
        const auto [ink, oneLine] = inkIn(shot, inside, [](QColor c) { return c.value() < 110; });
        QVERIFY2(!ink.isEmpty(), qPrintable(what));
        QVERIFY2(inside.adjusted(1, 1, -1, -1).contains(ink), qPrintable(what + QStringLiteral(" runs into the edge")));
        QVERIFY2(oneLine, qPrintable(what + QStringLiteral(" wraps")));
        // The focus mark's dots run one pixel (at the scale) inside the edge's
        // focusInset; the pixel next to them, inwards, stays clear.
        const int room = static_cast<int>(std::ceil((button_look::focusInset + 2) * scale));
        QVERIFY2(ink.left() >= room && ink.right() <= shot.width() - 1 - room,
                 qPrintable(what + QStringLiteral(" comes within a pixel of the focus mark")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_qtTexts = qt::translateQt(speakThePlayersLanguage(translations::environmentCandidates(std::getenv)));
        const char* expected = std::getenv("VANTREL_EXPECTED_LANGUAGE");
        QVERIFY2(expected, "VANTREL_EXPECTED_LANGUAGE names the catalogue the environment picks");
        m_catalogue = translations::catalogueFor(expected);
        QVERIFY2(m_catalogue || std::string_view(expected) == "English", expected);
        const translations::Catalogue* picked =
            translations::pickCatalogue(translations::environmentCandidates(std::getenv));
        QCOMPARE(picked, m_catalogue);
    }

    void theWindowsShowTheCataloguesTexts()
    {
        Windows windows({});
        QCOMPARE(windows.main->topLevel()->windowTitle(), text(main_window::Design.caption, m_catalogue));
        QStringList menus;
        QStringList expectedMenus;
        const auto* bar = windows.main->topLevel()->findChild<QMenuBar*>();
        QVERIFY(bar);
        // Each menu's and submenu's items in the order of the design, an item's hint in brackets after it.
        const auto listItems = [&](const QMenu& menu, const auto& self) -> void {
            for (const QAction* item : menu.actions()) {
                if (item->isSeparator())
                    continue;
                menus << item->text();
                if (!item->statusTip().isEmpty())
                    menus << QStringLiteral("[%1]").arg(item->toolTip());
                if (item->menu())
                    self(*item->menu(), self);
            }
        };
        for (const QAction* menu : bar->actions()) {
            menus << menu->text();
            listItems(*menu->menu(), listItems);
        }
        for (const MenuDesign& item : main_window::Menu) {
            if (item.kind == MenuKind::Separator)
                continue;
            expectedMenus << text(item.caption, m_catalogue);
            if (!item.hint.empty())
                expectedMenus << QStringLiteral("[%1]").arg(text(item.hint, m_catalogue));
        }
        QCOMPARE(menus, expectedMenus);
        const auto* newGame = qobject_cast<QAbstractButton*>(windows.main->widget(main_window::newGameButton));
        QCOMPARE(newGame->text(), text("New Game", m_catalogue));
        QCOMPARE(windows.label(main_window::turnLabel), text("Player-1", m_catalogue));
        QCOMPARE(windows.about->topLevel()->windowTitle(), text(about_window::Design.caption, m_catalogue));
        const auto* ok = qobject_cast<QAbstractButton*>(windows.about->widget(about_window::okButton));
        QCOMPARE(ok->text(), text("OK", m_catalogue));
        if (m_catalogue)
            QVERIFY(newGame->text() != QStringLiteral("New Game"));

        // The menu's shortcut in Qt's words for the language, as the menu draws it.
        const QString shortcut =
            bar->actions().at(0)->menu()->actions().at(0)->shortcut().toString(QKeySequence::NativeText);
        const std::string_view language = m_catalogue ? m_catalogue->language : "English";
        if (language == "de")
            QCOMPARE(shortcut, QStringLiteral("Strg+N"));
        if (language == "English")
            QCOMPARE(shortcut, QStringLiteral("Ctrl+N"));
    }

    // The names Qt hands to AT-SPI: a cell by its place and what it holds, and
    // the About window's photograph, in the words of the catalogue picked.
    void screenReadersHearTheCataloguesNames()
    {
        Windows windows({4});
        const auto name = [&](ControlId id, int index = 0) {
            return windows.main->widget(id, static_cast<std::int16_t>(index))->accessibleName();
        };
        const QString corner = text(main_window::CellNames[0], m_catalogue) + QStringLiteral(": ");
        QCOMPARE(name(main_window::cells, 0), corner + text("empty", m_catalogue));
        QCOMPARE(name(main_window::cells, 4), text(main_window::CellNames[4], m_catalogue) + QStringLiteral(": X"));
        QCOMPARE(windows.about->widget(about_window::photograph)->accessibleName(),
                 text("Photograph of a grimacing face", m_catalogue));
        // The words a player of two of the languages hears, as the translators wrote them.
        const std::string_view language = m_catalogue ? m_catalogue->language : "English";
        if (language == "English")
            QCOMPARE(name(main_window::cells, 0), QStringLiteral("Top left cell: empty"));
        if (language == "de")
            QCOMPARE(name(main_window::cells, 4), QStringLiteral("Mittleres Feld: X"));
        if (language == "uk")
            QCOMPARE(name(main_window::cells, 0), QStringLiteral("Ліва верхня клітинка: порожня"));
    }

    void gamesPlayToAWinAndADrawWithEveryTextWhole()
    {
        for (const std::string_view name : {"XTopRow", "OMiddleColumn", "Draw"}) {
            const testing::GameCase& played = testing::game(name);
            Windows windows(testing::movesOf(played.moves));
            const QString what = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
            QCOMPARE(windows.label(main_window::turnLabel), text(played.expected.turn, m_catalogue));
            QCOMPARE(windows.label(main_window::resultLabel), text(played.expected.result, m_catalogue));
            checkLabel(windows.main->widget(main_window::turnLabel), what + QStringLiteral(": the turn label"));
            checkLabel(windows.main->widget(main_window::resultLabel), what + QStringLiteral(": the result"));
            checkButton(windows.main->widget(main_window::newGameButton), what + QStringLiteral(": New Game"));
            checkButton(windows.about->widget(about_window::okButton), what + QStringLiteral(": OK"));
            // The marks stay X and O in every language.
            for (std::size_t cell = 0; cell < played.expected.captions.size(); ++cell) {
                const char mark = played.expected.captions[cell];
                const auto* button = qobject_cast<QAbstractButton*>(
                    windows.main->widget(main_window::cells, static_cast<std::int16_t>(cell)));
                QCOMPARE(button->text(), mark == '.' ? QString() : QString(QChar::fromLatin1(mark)));
            }
        }
    }

    // The score below the board, with two-digit counts, whole in its label.
    void theScoreFitsBelowTheBoard()
    {
        QtRuntime runtime;
        PlayOptions scored;
        scored.showScore = true;
        MainWindow mainWindow{runtime, scored};
        QtForm* main = runtime.formOf(mainWindow);
        main->setVisible(true);
        const auto click = [&](ControlId id, int index) {
            qobject_cast<QAbstractButton*>(main->widget(id, static_cast<std::int16_t>(index)))->click();
        };
        const std::vector<std::vector<int>> games{{0, 3, 1, 4, 2}, {0, 3, 1, 4, 8, 5}, {0, 1, 2, 4, 3, 5, 7, 6, 8}};
        for (int round = 0; round < 10; ++round)
            for (const std::vector<int>& game : games) {
                for (const int cell : game)
                    click(main_window::cells, cell);
                click(main_window::newGameButton, NotInArray);
            }
        auto* score = qobject_cast<QLabel*>(main->widget(main_window::scoreLabel));
        QVERIFY(score->isVisible());
        const QString expected = text(board_texts::Score, m_catalogue)
                                     .replace(QStringLiteral("{1}"), QStringLiteral("10"))
                                     .replace(QStringLiteral("{2}"), QStringLiteral("10"))
                                     .replace(QStringLiteral("{3}"), QStringLiteral("10"));
        QCOMPARE(score->text(), expected);
        checkLabel(score, QStringLiteral("the score"));
    }

    // Where the game speaks English, the windows are those of a game that
    // chose no language, to the pixel.
    void englishIsTheGamesOwnTextsToThePixel()
    {
        if (m_catalogue)
            QSKIP("the environment picks a catalogue");
        const std::vector<int> moves = testing::movesOf(testing::game("XTopRow").moves);
        QImage chosen[2];
        QImage none[2];
        {
            Windows windows(moves);
            chosen[0] = windows.main->topLevel()->grab().toImage();
            chosen[1] = windows.about->topLevel()->grab().toImage();
        }
        useTextTranslation({});
        {
            Windows windows(moves);
            none[0] = windows.main->topLevel()->grab().toImage();
            none[1] = windows.about->topLevel()->grab().toImage();
        }
        QVERIFY(!none[0].isNull() && !none[1].isNull());
        QCOMPARE(chosen[0], none[0]);
        QCOMPARE(chosen[1], none[1]);
    }
};

QTEST_MAIN(TranslatedWindowsTest)
#include "translated_windows_test.moc"

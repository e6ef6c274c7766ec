// The windows in high contrast, as the desktop asks for it (a high-contrast
// GTK theme): the system's colours in place of the design's, a frame round
// each cell in place of its raised edge, and a heavy one round the cells that
// colour alone marked; and the design's own look where nothing asks for it.

#include "ui/qt/qt_runtime.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>

using namespace vantrel;

namespace {

struct Game {
    Game() : mainWindow(runtime), form(*runtime.formOf(mainWindow))
    {
        form.setVisible(true);
        QApplication::setActiveWindow(form.topLevel());
    }

    QWidget* cell(int i) const { return form.widget(main_window::cells, static_cast<std::int16_t>(i)); }
    QImage picture(int i) const
    {
        const QImage window = form.topLevel()->grab().toImage();
        const QRect at(cell(i)->mapTo(form.topLevel(), QPoint(0, 0)), cell(i)->size());
        return window.copy(QRect(at.topLeft() * window.devicePixelRatio(), at.size() * window.devicePixelRatio()));
    }
    void click(std::initializer_list<int> cells) const
    {
        for (const int i : cells)
            QTest::mouseClick(cell(i), Qt::LeftButton);
    }

    qt::QtRuntime runtime;
    MainWindow mainWindow;
    qt::QtForm& form;
};

// A high-contrast theme asked for while it lives.
struct HighContrastTheme {
    HighContrastTheme() { qputenv("GTK_THEME", "HighContrast"); }
    ~HighContrastTheme() { qunsetenv("GTK_THEME"); }
    HighContrastTheme(const HighContrastTheme&) = delete;
    HighContrastTheme& operator=(const HighContrastTheme&) = delete;
};

// How many pixels deep from the top edge, halfway along, a cell's frame of `ink` reaches.
int frameDepth(const QImage& cell, QColor ink)
{
    const int x = cell.width() / 2;
    int depth = 0;
    while (depth < cell.height() && cell.pixelColor(x, depth) == ink)
        ++depth;
    return depth;
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void framesAndSystemColoursInHighContrast()
    {
        const HighContrastTheme theme;
        Game game;
        const QPalette palette = game.cell(0)->palette();
        const QColor ink = palette.color(QPalette::Active, QPalette::ButtonText);
        const QColor face = palette.color(QPalette::Active, QPalette::Button);
        game.click({0, 3, 1, 4, 2}); // the top row wins
        QCOMPARE(game.mainWindow.game().result().status, game::Status::Won);
        for (int i = 0; i < 9; ++i) {
            const QImage cell = game.picture(i);
            const bool won = i < 3;
            QCOMPARE(frameDepth(cell, ink), won ? 4 : 1);
            const QColor inside = cell.pixelColor(cell.width() / 2, cell.height() - 6);
            QVERIFY2(inside == face || inside == ink,
                     qPrintable(QStringLiteral("cell %1 shows %2, not the system's face").arg(i).arg(inside.name())));
        }
        const QImage canvas = game.form.canvas()->grab().toImage();
        QCOMPARE(canvas.pixelColor(2, canvas.height() - 2), palette.color(QPalette::Window));
        // The labels too, in the window's colours, not the design's olive.
        const QImage turn = game.form.widget(main_window::turnLabel)->grab().toImage();
        QCOMPARE(turn.pixelColor(1, 1), palette.color(QPalette::Window));
    }

    // Run by contrast_portal_test.sh, with a portal of its own on the session bus.
    void highContrastFromThePortal()
    {
        if (!qEnvironmentVariableIsSet("VANTREL_PORTAL_TEST"))
            QSKIP("needs the portal of contrast_portal_test.sh");
        Game game;
        const QColor ink = game.cell(0)->palette().color(QPalette::Active, QPalette::ButtonText);
        QTRY_COMPARE_WITH_TIMEOUT(frameDepth(game.picture(0), ink), 1, 10000);
    }

    void theDesignsLookWhereNothingAsksForContrast()
    {
        Game game;
        game.click({0, 3, 1, 4, 2});
        const QImage won = game.picture(0);
        QCOMPARE(won.pixelColor(won.width() / 2, won.height() - 6), QColor(12, 240, 15));
        QCOMPARE(won.pixelColor(won.width() / 2, 0), QColor(Qt::white)); // the raised edge's light side
    }
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"

// The yardstick for the game's start: a bare Qt Widgets window of the same
// shape as the game's main window, built the plainest way Qt offers. A fixed
// 353 x 265 client area under a menu bar of two menus, nine push buttons, two
// labels and two 56 x 56 pictures that, as in the game, wait hidden.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));

    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&New Game"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QObject::connect(game->addAction(QStringLiteral("&Exit")), &QAction::triggered, &application, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Other"))->addAction(QStringLiteral("&About"));

    auto* client = new QWidget(&window);
    client->setFixedSize(353, 265);
    window.setCentralWidget(client);

    for (int i = 0; i < 9; ++i)
        (new QPushButton(client))->setGeometry(128 + 32 * (i % 3), 72 + 32 * (i / 3), 33, 33);
    (new QLabel(QStringLiteral("Player-1"), client))->setGeometry(104, 16, 133, 25);
    (new QLabel(client))->setGeometry(8, 192, 345, 65);

    QPixmap picture(56, 56);
    picture.fill(Qt::yellow);
    for (const int left : {40, 256}) {
        auto* image = new QLabel(client);
        image->setPixmap(picture);
        image->setGeometry(left, 96, 56, 56);
        image->hide();
    }

    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return QApplication::exec();
}

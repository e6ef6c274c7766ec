#include "ui/qt/application.h"

#include "ui/forms/failure_message.h"
#include "ui/qt/qt_runtime.h"
#include "ui/qt/text.h"
#include "ui/qt/x11_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace vantrel::qt {

namespace {

// Qt's messages while the application starts: kept back, because a display
// that cannot be opened is one fault, said once, not a page of Qt's details.
std::vector<std::pair<QtMsgType, QString>> startMessages;
QtMessageHandler qtHandler = nullptr;

void startMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    startMessages.emplace_back(type, message.simplified());
    if (type != QtFatalMsg)
        return;
    // Qt's warnings name what failed; its closing message only repeats that it failed.
    QStringList details;
    // Repeated and empty messages are left out: the warnings A, A and B give "A; B".
    for (const auto& [kind, text] : startMessages)
        if (kind != QtFatalMsg && !text.isEmpty() && !details.contains(text))
            details.append(text);
    if (details.isEmpty())
        details.append(message.simplified());
    std::fprintf(stderr, "vantrel: cannot open a display (%s)\n", qPrintable(details.join(QStringLiteral("; "))));
    std::fflush(stderr);
    // Qt aborts the process when a handler returns from a fatal message. Leaving here gives status
    // 1 instead, and runs no destructors on an application that is only half made.
    std::_Exit(1);
}

int report(const std::string& failure)
{
    std::fprintf(stderr, "vantrel: %s\n", failure.c_str());
    std::fflush(stderr);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, QStringLiteral("Vantrel"), toQString(failureSentence(failure)));
    return 1;
}

// Qt paints widgets on true-colour visuals only: on a screen of fewer bits a
// pixel (8-bit pseudo-colour, say) every paint fails with a warning and the
// windows stay black. The game says so once, as for a display it cannot open.
constexpr int fewestBitsAPixel = 15;

bool screenCanBeDrawnOn()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= fewestBitsAPixel)
        return true;
    std::fprintf(stderr, "vantrel: cannot draw on this display (%d bits a pixel; the game needs %d or more)\n",
                 screen->depth(), fewestBitsAPixel);
    std::fflush(stderr);
    return false;
}

} // namespace

std::unique_ptr<QTranslator> translateQt(std::string_view language)
{
    if (language.empty())
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + toQString(language),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

int runApplication(int& argc, char** argv, std::string_view desktopFileName, std::string_view language,
                   const std::function<int(QtRuntime&)>& game)
{
    qtHandler = qInstallMessageHandler(startMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    for (const auto& [type, message] : startMessages)
        qtHandler ? qtHandler(type, QMessageLogContext(), message)
                  : static_cast<void>(std::fprintf(stderr, "%s\n", qPrintable(message)));
    startMessages.clear();
    if (!screenCanBeDrawnOn())
        return 1;
    x11::prepare();
    QGuiApplication::setDesktopFileName(toQString(desktopFileName));
    const std::unique_ptr<QTranslator> qtTexts = translateQt(language);
    try {
        QtRuntime runtime;
        return game(runtime);
    } catch (const std::exception& error) {
        return report(error.what());
    } catch (...) {
        return report("the game failed with an unknown error");
    }
}

} // namespace vantrel::qt

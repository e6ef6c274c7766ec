#include "app/command_line.h"
#include "app/language.h"
#include "ui/forms/form_texts.h"
#include "ui/web/page.h"
#include "ui/web/web_runtime.h"
#include "ui/windows/main_window.h"

#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

// The browser's languages, most preferred first, joined by commas into
// `buffer` (navigator.languages: "de-DE,en").
EM_JS(int, vantrel_browser_languages, (char* buffer, int size), {
    const languages =
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return stringToUTF8(languages.join(","), buffer, size);
});

// A seed for the computer's chances from the browser's own generator. Stated
// here rather than taken from std::random_device, whose error reporting would
// bring the C library's whole printf into the module.
EM_JS(unsigned, vantrel_browser_seed, (), { return crypto.getRandomValues(new Uint32Array(1))[0]; });

std::vector<std::string> browserLanguages()
{
    std::string list(512, '\0');
    list.resize(static_cast<std::size_t>(vantrel_browser_languages(list.data(), static_cast<int>(list.size()))));
    std::vector<std::string> languages;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start)
            languages.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return languages;
}

} // namespace

int main()
{
    // The page goes on after main returns: the run time and the main window
    // live in static storage for as long as the page.
    try {
        vantrel::web::setDocumentLanguage(vantrel::speakThePlayersLanguage(browserLanguages()));
        const auto address = vantrel::playOptionsOfQuery(vantrel::web::pageQuery());
        if (!address.ignored.empty())
            vantrel::web::logToConsole("parameters of the address that the game does not know, passed over: " +
                                       address.ignored);
        static vantrel::web::WebRuntime runtime;
        static vantrel::MainWindow mainWindow(runtime, address.play,
                                              vantrel::game::seededRandom(vantrel_browser_seed()), address.asked);
        runtime.start(mainWindow.window());
        if (!address.notice.empty())
            vantrel::web::showNotice(address.notice, vantrel::translatedText(vantrel::NoticeDismissCaption));
    } catch (const std::exception& error) {
        vantrel::web::failPage(error.what());
        return 1;
    }
    return 0;
}

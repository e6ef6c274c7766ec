// Writes what the test scripts need to know of the game's tables as one JSON
// file, so that no script keeps a copy of its own: the games every suite plays
// and what the players see after each, the two windows' titles, the board's
// cell names, the main window's menu and score, and the lines the About
// window prints.
//   export_test_data OUTPUT.json

#include "tests/support/games.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/board_view.h"
#include "ui/windows/main_window_design.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using nlohmann::ordered_json;

ordered_json games()
{
    ordered_json games = ordered_json::array();
    for (const vantrel::testing::GameCase& game : vantrel::testing::Games) {
        const vantrel::testing::View& view = game.expected;
        games.push_back({{"name", game.name},
                         {"moves", game.moves},
                         {"captions", view.captions},
                         {"colours", view.colours},
                         {"locked", view.locked},
                         {"turn", view.turn},
                         {"result", view.result},
                         {"smileys", view.smileys}});
    }
    return games;
}

std::string_view kindName(vantrel::MenuKind kind)
{
    switch (kind) {
    case vantrel::MenuKind::Command: return "command";
    case vantrel::MenuKind::Check: return "check";
    case vantrel::MenuKind::Radio: return "radio";
    case vantrel::MenuKind::Submenu: return "submenu";
    case vantrel::MenuKind::Separator: return "separator";
    }
    return "";
}

// The menu's items in the order of the design: a caption without its '&', the access key it marks, in lower case.
ordered_json menu(const vantrel::FormDesign& design)
{
    ordered_json items = ordered_json::array();
    for (const vantrel::MenuDesign& item : design.menu) {
        std::string caption;
        std::string key;
        for (std::size_t at = 0; at < item.caption.size(); ++at) {
            if (item.caption[at] == '&' && at + 1 < item.caption.size()) {
                ++at;
                if (key.empty() && item.caption[at] != '&')
                    key = static_cast<char>(std::tolower(static_cast<unsigned char>(item.caption[at])));
            }
            caption += item.caption[at];
        }
        items.push_back({{"name", item.name},
                         {"caption", item.kind == vantrel::MenuKind::Separator ? std::string() : caption},
                         {"accessKey", key},
                         {"kind", kindName(item.kind)},
                         {"level", item.level},
                         {"group", item.group},
                         {"hint", item.hint}});
    }
    return items;
}

ordered_json testData()
{
    namespace main_window = vantrel::main_window;
    namespace about_window = vantrel::about_window;
    return {{"games", games()},
            {"mainWindow",
             {{"title", main_window::Design.caption},
              {"cellNames", main_window::CellNames},
              {"menu", menu(main_window::Design)},
              {"score", vantrel::board_texts::Score}}},
            {"aboutWindow", {{"title", about_window::Design.caption}, {"letter", about_window::Letter}}}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: export_test_data OUTPUT.json\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << testData().dump(2) << '\n';
    out.close();
    if (!out) {
        std::fprintf(stderr, "export_test_data: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

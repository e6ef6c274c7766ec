// The colours a player sees, read off a picture of the screen: the olive
// window, the board's faces through a game, the smileys, the engraved captions
// of a finished game, and the About window's text and photograph.

#include "tests/support/games.h"
#include "tests/win32/files.h"
#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "tests/win32/screen.h"
#include "ui/about_window_design.h"
#include "ui/main_window_design.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

namespace vantrel::win32test {

namespace {

constexpr Rgb Green{12, 240, 15};
constexpr Rgb Teal{0, 192, 192};
constexpr Rgb Olive{128, 128, 0};
constexpr Rgb Orange{255, 128, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb White{255, 255, 255};
constexpr Rgb EngravedGrey{96, 96, 96};

Rgb buttonFace()
{
    return toRgb(GetSysColor(COLOR_BTNFACE));
}

auto is(Rgb colour)
{
    return [colour](Rgb pixel) { return pixel == colour; };
}

auto isNot(Rgb colour)
{
    return [colour](Rgb pixel) { return pixel != colour; };
}

RECT inset(RECT r, int by)
{
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The face of a button, away from its edge, focus mark and caption.
Rgb faceOf(const ScreenShot& shot, HWND button)
{
    const RECT r = rectInParent(button);
    return shot.at(GetParent(button), POINT{r.left + 5, r.top + 5});
}

// One letter a cell: g green, t teal, . the button face, ? anything else.
std::string faces(const ScreenShot& shot, const Game& game)
{
    std::string result;
    for (int i = 0; i < 9; ++i) {
        const Rgb face = faceOf(shot, game.cell(i));
        result += face == Green ? 'g' : face == Teal ? 't' : face == buttonFace() ? '.' : '?';
    }
    return result;
}

int countIn(const ScreenShot& shot, HWND control, const std::function<bool(Rgb)>& matches, int insetBy = 0)
{
    return shot.count(GetParent(control), inset(rectInParent(control), insetBy), matches);
}

// A raised edge, as Windows draws one: light above and left, dark below and right.
void expectRaisedEdge(Checks& checks, const ScreenShot& shot, HWND button, std::string_view what)
{
    const RECT r = rectInParent(button);
    const HWND form = GetParent(button);
    const auto expect = [&](POINT at, int colour, std::string_view part) {
        checks.equal(show(shot.at(form, at)), show(toRgb(GetSysColor(colour))),
                     std::string(what) + ": the edge's " + std::string(part));
    };
    expect({r.left, r.top}, COLOR_3DLIGHT, "outer top left");
    expect({r.left + 1, r.top + 1}, COLOR_3DHILIGHT, "inner top left");
    expect({r.right - 1, r.bottom - 1}, COLOR_3DDKSHADOW, "outer bottom right");
    expect({r.right - 2, r.bottom - 2}, COLOR_3DSHADOW, "inner bottom right");
}

void expectSmileys(Checks& checks, const ScreenShot& shot, const Game& game, bool shown, std::string_view when)
{
    for (const ControlId id : {form1::Image1, form1::Image2}) {
        const HWND image = game.control(game.form1(), id);
        const std::string what = std::string(when) + ": Image" + std::to_string(id == form1::Image1 ? 1 : 2);
        if (shown) {
            checks.check(countIn(shot, image, is(Yellow)) > 400, what + " shows the smiley's yellow face");
            // Stretched from the icon's 32 pixels to the control's 56, the face
            // reaches far beyond the middle 32 pixels.
            const RECT r = rectInParent(image);
            const int margin = (r.right - r.left - 32) / 2;
            const RECT left{r.left, r.top, r.left + margin - 2, r.bottom};
            const RECT right{r.right - margin + 2, r.top, r.right, r.bottom};
            checks.check(shot.count(game.form1(), left, is(Yellow)) > 20 &&
                             shot.count(game.form1(), right, is(Yellow)) > 20,
                         what + " is stretched to the control's size");
        } else {
            checks.equal(countIn(shot, image, isNot(Olive)), 0, what + " is hidden: olive only");
        }
    }
}

// Everything a picture of the main window at the start of a game shows.
void expectNewBoard(Checks& checks, const ScreenShot& shot, const Game& game)
{
    const HWND form = game.form1();
    checks.equal(faces(shot, game), ".........", "the faces of a new board");
    for (const POINT point : {POINT{20, 60}, POINT{300, 100}, POINT{60, 200}, POINT{340, 250}, POINT{352, 1}})
        checks.equal(show(shot.at(form, point)), show(Olive),
                     "the background at " + std::to_string(point.x) + "," + std::to_string(point.y));
    // Line1 runs along the top, one pixel high, and stops short of its end point.
    const Rgb lineColour = toRgb(GetSysColor(COLOR_WINDOWTEXT));
    checks.equal(shot.count(form, RECT{0, 0, 352, 1}, is(lineColour)), 352, "Line1 along the top");
    checks.equal(show(shot.at(form, {352, 0})), show(Olive), "the end of Line1");
    checks.equal(show(faceOf(shot, game.control(form, form1::Command2))), show(Orange), "the New Game button");
    expectRaisedEdge(checks, shot, game.control(form, form1::Command2), "the New Game button");
    expectRaisedEdge(checks, shot, game.cell(8), "the last cell");
    const HWND label1 = game.control(form, form1::Label1);
    checks.check(countIn(shot, label1, is(Blue)) > 10, "Label1 writes in blue");
    const RECT label1Rect = rectInParent(label1);
    checks.equal(show(shot.at(form, {label1Rect.left + 1, label1Rect.top + 1})), show(Olive), "Label1's background");
    checks.equal(countIn(shot, game.control(form, form1::Label2), is(Red)), 0, "Label2 is empty");
    expectSmileys(checks, shot, game, false, "a new board");
}

void theBoardsColoursThroughAGame(Context& context)
{
    Game game(context.options, context.checks);
    const HWND form = game.form1();
    waitForScreen(
        context,
        [&](Checks& checks, const ScreenShot& shot) {
            expectNewBoard(checks, shot, game);
            RECT frame{};
            GetWindowRect(form, &frame);
            int yellowInCaption = 0;
            for (int y = frame.top; y < frame.top + 30; ++y)
                for (int x = frame.left; x < frame.left + 30; ++x)
                    yellowInCaption += shot.at(x, y) == Yellow ? 1 : 0;
            checks.check(yellowInCaption > 20, "the title bar shows the smiley icon");
        },
        "the board at start");

    game.play({4});
    waitForScreen(
        context,
        [&](Checks& checks, const ScreenShot& shot) {
            checks.check(countIn(shot, game.cell(4), is(Rgb{}), 4) > 10, "a black X on the centre cell");
            checks.equal(countIn(shot, game.cell(4), is(EngravedGrey), 4), 0, "a cell in play has no engraved caption");
            checks.equal(faces(shot, game), ".........", "the faces during a game");
        },
        "the first move");

    game.click(game.control(form, form1::Command2));
    game.play({0, 3, 1, 4, 2});
    waitForScreen(
        context,
        [&](Checks& checks, const ScreenShot& shot) {
            checks.equal(faces(shot, game), "ggg......", "the faces after X takes the top row");
            checks.check(countIn(shot, game.control(form, form1::Label2), is(Red)) > 50,
                         "Label2 writes the winner in red");
            expectSmileys(checks, shot, game, true, "after the win");
            // A disabled cell's caption is engraved, not greyed away: dark grey over white.
            const HWND cell0 = game.cell(0);
            checks.check(countIn(shot, cell0, is(EngravedGrey), 4) > 5, "the won cell's X is dark grey");
            checks.check(countIn(shot, cell0, is(White), 4) > 5, "the won cell's X has its light engraving");
            checks.equal(countIn(shot, cell0, is(Rgb{}), 4), 0, "the won cell's X is no longer black");
        },
        "X's top row in green");

    game.click(game.control(form, form1::Command2));
    waitForScreen(
        context, [&](Checks& checks, const ScreenShot& shot) { expectNewBoard(checks, shot, game); },
        "the board after New Game");
}

// The games of the shared table whose finished boards are looked at here.
constexpr std::array<std::string_view, 3> FinishedBoards{"DoubleLine", "ORightColumn", "Draw"};

void finishedBoardsColours(Context& context)
{
    Game game(context.options, context.checks);
    for (const std::string_view name : FinishedBoards) {
        const testing::GameCase& board = testing::game(name);
        game.click(game.control(game.form1(), form1::Command2));
        game.play(testing::movesOf(board.moves));
        waitForScreen(
            context,
            [&](Checks& checks, const ScreenShot& shot) {
                checks.equal(faces(shot, game), board.expected.colours, std::string(name) + ": the faces");
                checks.check(countIn(shot, game.control(game.form1(), form1::Label2), is(Red)) > 50,
                             std::string(name) + ": Label2 writes the result in red");
                expectSmileys(checks, shot, game, board.expected.smileys, name);
            },
            name);
    }
}

struct TextLayout {
    int lineHeight = 0;
    std::vector<int> widths;
};

// Where the About window's lines should lie: measured here in the same font.
TextLayout measureText(int dpi)
{
    const FontDesign& font = form2::Design.font;
    const std::wstring face = toWide(font.face);
    const HFONT handle = CreateFontW(-MulDiv(font.centiPoints, dpi, 7200), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                                     FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, handle);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    TextLayout layout{metrics.tmHeight, {}};
    for (const std::string_view line : form2::Text) {
        const std::wstring text = toWide(line);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        layout.widths.push_back(size.cx);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(handle);
    return layout;
}

void expectAboutWindow(Checks& checks, const Context& context, const Game& game, const ScreenShot& shot,
                       std::string_view when)
{
    const HWND form = game.form2();
    const std::string prefix = std::string(when) + ": ";
    std::vector<RECT> covered;
    for (const ControlDesign& design : form2::Controls)
        covered.push_back(rectInParent(game.control(form, design.id)));
    const auto isCovered = [&](int x, int y) {
        return std::any_of(covered.begin(), covered.end(), [&](const RECT& r) { return PtInRect(&r, POINT{x, y}); });
    };
    RECT client{};
    GetClientRect(form, &client);
    const Rgb face = buttonFace();
    const TextLayout layout = measureText(context.options.dpi);
    checks.require(layout.lineHeight > 0, "the About window's font has a height");

    // Each line owns a band of the font's height; ascenders and descenders may
    // reach a pixel or two into the next band, so only the band's middle rows
    // are read. The widths allow for hinting, which draws a few per cent
    // narrower than the font's metrics under Wine.
    constexpr int edgeRows = 2;
    for (std::size_t i = 0; i < form2::Text.size(); ++i) {
        const int top = static_cast<int>(i) * layout.lineHeight + edgeRows;
        const int bottom = std::min<int>(static_cast<int>(i + 1) * layout.lineHeight - edgeRows, client.bottom);
        const int width = layout.widths[i];
        int inked = 0;
        int leftmost = client.right;
        int rightmost = -1;
        bool reachesCover = false;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                if (isCovered(x, y)) {
                    reachesCover = reachesCover || x <= width;
                    continue;
                }
                if (shot.at(form, POINT{x, y}) == face)
                    continue;
                ++inked;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
        const std::string what = prefix + "line " + std::to_string(i + 1) + " \"" + std::string(form2::Text[i]) + "\"";
        if (form2::Text[i].empty()) {
            checks.equal(inked, 0, what + ": an empty line leaves no ink");
            continue;
        }
        const std::string extent =
            ": ink up to x " + std::to_string(rightmost) + ", text " + std::to_string(width) + " wide";
        checks.check(inked > 0, what + " is printed in its place");
        checks.check(leftmost <= 3, what + " starts at the left edge");
        checks.check(rightmost <= width + 1, what + " is no wider than its text" + extent);
        // A line longer than the window is cut at its right edge.
        if (!reachesCover)
            checks.check(rightmost >= std::min<int>(width * 9 / 10, client.right - 4),
                         what + " is as wide as its text" + extent);
    }

    // The photograph, stretched into its frame, keeps the picture's colours.
    const std::optional<Picture> picture = loadBmp(context.options.photo);
    checks.require(picture.has_value(), "the photograph file reads");
    const auto average = [](const auto& pixels) {
        double sums[3]{};
        std::size_t count = 0;
        for (const Rgb p : pixels) {
            sums[0] += p.red;
            sums[1] += p.green;
            sums[2] += p.blue;
            ++count;
        }
        return std::array<double, 3>{sums[0] / count, sums[1] / count, sums[2] / count};
    };
    const RECT photoRect = rectInParent(game.control(form, form2::Image1));
    std::vector<Rgb> shown;
    std::set<std::uint32_t> colours;
    for (int y = photoRect.top; y < photoRect.bottom; ++y)
        for (int x = photoRect.left; x < photoRect.right; ++x) {
            const Rgb p = shot.at(form, POINT{x, y});
            shown.push_back(p);
            colours.insert(static_cast<std::uint32_t>(p.red << 16 | p.green << 8 | p.blue));
        }
    const auto expected = average(picture->pixels);
    const auto actual = average(shown);
    for (std::size_t c = 0; c < 3; ++c)
        checks.check(std::abs(actual[c] - expected[c]) < 12.0,
                     prefix + "the photograph's mean colour, channel " + std::to_string(c) + ": " +
                         std::to_string(actual[c]) + " against " + std::to_string(expected[c]));
    checks.check(colours.size() > 50, prefix + "the photograph is a picture, not a flat colour");

    const HWND label = game.control(form, form2::Label1);
    checks.check(countIn(shot, label, is(Blue)) > 5, prefix + "the web address is blue");
    checks.equal(show(faceOf(shot, game.control(form, form2::Command1))), show(Teal), prefix + "the OK button");
}

void aboutWindowShowsItsTextAndPhotograph(Context& context)
{
    Game game(context.options, context.checks);
    for (const std::string_view when : {"first shown", "shown again after OK"}) {
        game.command(game.form1(), form1::mnuOAbout);
        const HWND form = game.form2();
        const HWND ok = game.control(form, form2::Command1);
        waitForScreen(
            context,
            [&](Checks& checks, const ScreenShot& shot) { expectAboutWindow(checks, context, game, shot, when); },
            std::string("the About window, ") + std::string(when));
        game.click(ok);
        context.checks.check(waitUntil([&] { return !IsWindowVisible(form); }), "OK hides the About window");
    }
}

const std::array<TestCase, 3> Cases{{
    {"the board's colours through a game", &theBoardsColoursThroughAGame},
    {"the colours of finished boards", &finishedBoardsColours},
    {"the About window shows its text and photograph", &aboutWindowShowsItsTextAndPhotograph},
}};

} // namespace

std::span<const TestCase> screenCases()
{
    return Cases;
}

} // namespace vantrel::win32test

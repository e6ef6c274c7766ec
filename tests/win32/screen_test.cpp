// The colours a player sees, read off a picture of the screen: the olive
// window, the board's faces through a game, the smileys, the engraved captions
// of a finished game, and the About window's text and photograph.

#include "tests/support/games.h"
#include "tests/win32/files.h"
#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "tests/win32/screen.h"
#include "ui/win32/fonts.h"
#include "ui/windows/about_window_design.h"
#include "ui/windows/main_window_design.h"

#include <algorithm>
#include <array>
#include <cmath>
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

const ControlDesign& designOf(ControlId id)
{
    return *std::find_if(main_window::Controls.begin(), main_window::Controls.end(),
                         [&](const ControlDesign& design) { return design.id == id; });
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
    for (const ControlId id : {main_window::leftSmiley, main_window::rightSmiley}) {
        const HWND image = game.control(game.mainWindow(), id);
        const std::string what = std::string(when) + ": Image" + std::to_string(id == main_window::leftSmiley ? 1 : 2);
        if (shown) {
            checks.check(countIn(shot, image, is(Yellow)) > 400, what + " shows the smiley's yellow face");
            // Stretched from the icon's 32 pixels to the control's 56, the face
            // reaches far beyond the middle 32 pixels.
            const RECT r = rectInParent(image);
            const int margin = (r.right - r.left - 32) / 2;
            const RECT left{r.left, r.top, r.left + margin - 2, r.bottom};
            const RECT right{r.right - margin + 2, r.top, r.right, r.bottom};
            checks.check(shot.count(game.mainWindow(), left, is(Yellow)) > 20 &&
                             shot.count(game.mainWindow(), right, is(Yellow)) > 20,
                         what + " is stretched to the control's size");
        } else {
            checks.equal(countIn(shot, image, isNot(Olive)), 0, what + " is hidden: olive only");
        }
    }
}

// How many pixels a text covers in full drawn in black on white, in the font
// of a design made here, as bold or as regular.
int inkOf(std::string_view text, const FontDesign& design, bool bold)
{
    const int height = -MulDiv(design.centiPoints, 96, 7200);
    const HFONT font =
        CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, toWide(design.face).c_str());
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 80);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ previousFont = SelectObject(dc, font);
    RECT all{0, 0, 400, 80};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring wide = toWide(text);
    TextOutW(dc, 2, 2, wide.c_str(), static_cast<int>(wide.size()));
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);
    DeleteObject(font);
    const std::optional<Picture> picture = pixelsOf(bitmap);
    DeleteObject(bitmap);
    return picture ? static_cast<int>(std::count_if(picture->pixels.begin(), picture->pixels.end(),
                                                    [](Rgb p) { return p == Rgb{}; }))
                   : 0;
}

// A bold design is drawn bold: its text covers about as many pixels as the
// bold face does here, clearly more than the regular one.
void expectBold(Checks& checks, int shown, std::string_view text, const FontDesign& design, std::string_view what)
{
    const int bold = inkOf(text, design, true);
    const int regular = inkOf(text, design, false);
    checks.check(regular < bold && std::abs(shown - bold) < std::abs(shown - regular),
                 std::string(what) + " is bold: " + std::to_string(shown) + " pixels of ink, " + std::to_string(bold) +
                     " bold and " + std::to_string(regular) + " regular");
}

// Everything a picture of the main window at the start of a game shows.
void expectNewBoard(Checks& checks, const ScreenShot& shot, const Game& game)
{
    const HWND form = game.mainWindow();
    checks.equal(faces(shot, game), ".........", "the faces of a new board");
    for (const POINT point : {POINT{20, 60}, POINT{300, 100}, POINT{60, 200}, POINT{340, 250}, POINT{352, 1}})
        checks.equal(show(shot.at(form, point)), show(Olive),
                     "the background at " + std::to_string(point.x) + "," + std::to_string(point.y));
    // Line1 runs along the top, one pixel high, and stops short of its end point.
    const Rgb lineColour = toRgb(GetSysColor(COLOR_WINDOWTEXT));
    checks.equal(shot.count(form, RECT{0, 0, 352, 1}, is(lineColour)), 352, "Line1 along the top");
    checks.equal(show(shot.at(form, {352, 0})), show(Olive), "the end of Line1");
    checks.equal(show(faceOf(shot, game.control(form, main_window::newGameButton))), show(Orange),
                 "the New Game button");
    expectRaisedEdge(checks, shot, game.control(form, main_window::newGameButton), "the New Game button");
    expectRaisedEdge(checks, shot, game.cell(8), "the last cell");
    const HWND label1 = game.control(form, main_window::turnLabel);
    checks.check(countIn(shot, label1, is(Blue)) > 10, "Label1 writes in blue");
    expectBold(checks, countIn(shot, label1, is(Blue)), "Player-1", designOf(main_window::turnLabel).font,
               "Label1's text");
    const RECT label1Rect = rectInParent(label1);
    checks.equal(show(shot.at(form, {label1Rect.left + 1, label1Rect.top + 1})), show(Olive), "Label1's background");
    checks.equal(countIn(shot, game.control(form, main_window::resultLabel), is(Red)), 0, "Label2 is empty");
    expectSmileys(checks, shot, game, false, "a new board");
}

// The pixels where neighbouring cells meet: the column two cells of a row
// share, and the row two cells of a column share.
std::vector<Rgb> seams(const ScreenShot& shot, const Game& game)
{
    std::vector<Rgb> result;
    const HWND form = game.mainWindow();
    for (int i = 0; i < 9; ++i) {
        const RECT r = rectInParent(game.cell(i));
        if (i % 3 != 2)
            for (int y = r.top; y < r.bottom; ++y)
                result.push_back(shot.at(form, POINT{r.right - 1, y}));
        if (i < 6)
            for (int x = r.left; x < r.right; ++x)
                result.push_back(shot.at(form, POINT{x, r.bottom - 1}));
    }
    return result;
}

// The grid looks the same whatever order its cells were painted in: where two
// cells meet, the later cell's edge shows, as if it lay on top.
void theSeamsDoNotDependOnPaintOrder(Context& context)
{
    Game game(context.options, context.checks);
    std::vector<Rgb> first;
    waitForScreen(
        context,
        [&](Checks& checks, const ScreenShot& shot) {
            expectNewBoard(checks, shot, game);
            const HWND form = game.mainWindow();
            const RECT right = rectInParent(game.cell(4));
            const RECT below = rectInParent(game.cell(1));
            checks.equal(show(shot.at(form, POINT{right.left, (right.top + right.bottom) / 2})),
                         show(toRgb(GetSysColor(COLOR_3DLIGHT))), "cell 4's left edge over cell 3");
            checks.equal(show(shot.at(form, POINT{(right.left + right.right) / 2, right.top})),
                         show(toRgb(GetSysColor(COLOR_3DLIGHT))), "cell 4's top edge over cell 1");
            checks.equal(show(shot.at(form, POINT{below.right - 1, below.bottom - 1})),
                         show(toRgb(GetSysColor(COLOR_3DLIGHT))), "cell 5's corner over cell 1's");
            first = seams(shot, game);
        },
        "the new board");
    for (const bool backwards : {true, false}) {
        // Each cell painted now, one after another, before the next is asked.
        for (int step = 0; step < 9; ++step)
            RedrawWindow(game.cell(backwards ? 8 - step : step), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        waitForScreen(
            context,
            [&](Checks& checks, const ScreenShot& shot) {
                checks.check(seams(shot, game) == first, "the seams after painting the cells " +
                                                             std::string(backwards ? "from 8 to 0" : "from 0 to 8"));
            },
            backwards ? "the cells painted from the last" : "the cells painted from the first");
    }
}

void theBoardsColoursThroughAGame(Context& context)
{
    Game game(context.options, context.checks);
    const HWND form = game.mainWindow();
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
            expectBold(checks, countIn(shot, game.cell(4), is(Rgb{}), 4), "X", main_window::BoardFont, "the X");
            checks.equal(countIn(shot, game.cell(4), is(EngravedGrey), 4), 0, "a cell in play has no engraved caption");
            checks.equal(faces(shot, game), ".........", "the faces during a game");
        },
        "the first move");

    game.click(game.control(form, main_window::newGameButton));
    game.play({0, 3, 1, 4, 2});
    waitForScreen(
        context,
        [&](Checks& checks, const ScreenShot& shot) {
            checks.equal(faces(shot, game), "ggg......", "the faces after X takes the top row");
            checks.check(countIn(shot, game.control(form, main_window::resultLabel), is(Red)) > 50,
                         "Label2 writes the winner in red");
            expectSmileys(checks, shot, game, true, "after the win");
            // A disabled cell's caption is engraved, not greyed away: dark grey over white.
            const HWND cell0 = game.cell(0);
            checks.check(countIn(shot, cell0, is(EngravedGrey), 4) > 5, "the won cell's X is dark grey");
            checks.check(countIn(shot, cell0, is(White), 4) > 5, "the won cell's X has its light engraving");
            checks.equal(countIn(shot, cell0, is(Rgb{}), 4), 0, "the won cell's X is no longer black");
        },
        "X's top row in green");

    game.click(game.control(form, main_window::newGameButton));
    waitForScreen(
        context, [&](Checks& checks, const ScreenShot& shot) { expectNewBoard(checks, shot, game); },
        "the board after New Game");
}

// The score, with Show Score: Label3's olive band between the board and the
// result, in blue bold text, centred; hidden, the band is the window's own.
void theScoreInItsBand(Context& context)
{
    Game hidden(context.options, context.checks);
    const HWND hiddenLabel = hidden.control(hidden.mainWindow(), main_window::scoreLabel);
    waitForScreen(
        context,
        [&](Checks& checks, const ScreenShot& shot) {
            expectNewBoard(checks, shot, hidden);
            const RECT band = rectInParent(hiddenLabel);
            checks.equal(shot.count(hidden.mainWindow(), band, is(Olive)),
                         (band.right - band.left) * (band.bottom - band.top), "without the score, its band is olive");
        },
        "the board without the score");
    hidden.postCommand(hidden.mainWindow(), main_window::exitItem);
    hidden.waitForExit();

    Game game(context.options, context.checks, {L"--score", false});
    const HWND form = game.mainWindow();
    const HWND label = game.control(form, main_window::scoreLabel);
    game.play({0, 3, 1, 4, 2});
    const RECT band = rectInParent(label);
    context.checks.check(band.top >= rectInParent(game.cell(8)).bottom &&
                             band.bottom <= rectInParent(game.control(form, main_window::resultLabel)).top,
                         "Label3 lies between the board and the result");
    const std::string text = "Player-1 1, Player-2 0, draws 0";
    waitForScreen(
        context,
        [&](Checks& checks, const ScreenShot& shot) {
            checks.equal(show(shot.at(form, {band.left + 1, band.top + 1})), show(Olive), "Label3's background");
            const int ink = countIn(shot, label, is(Blue));
            checks.check(ink > 50, "Label3 writes the score in blue");
            // At 8.25 pt the regular face is Wine's bitmap one, which may well take more ink than the bold:
            // the text is judged by which of the two it is nearer to.
            const FontDesign& font = designOf(main_window::scoreLabel).font;
            const int bold = inkOf(text, font, true);
            const int regular = inkOf(text, font, false);
            checks.check(std::abs(ink - bold) < std::abs(ink - regular),
                         "Label3's text is bold: " + std::to_string(ink) + " pixels of ink, " + std::to_string(bold) +
                             " bold and " + std::to_string(regular) + " regular");
            int left = band.right;
            int right = band.left;
            for (int x = band.left; x < band.right; ++x)
                for (int y = band.top; y < band.bottom; ++y)
                    if (shot.at(form, {x, y}) == Blue) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            checks.check(std::abs((left - band.left) - (band.right - 1 - right)) <= 2,
                         "Label3's text is centred: " + std::to_string(left - band.left) + " pixels on the left, " +
                             std::to_string(band.right - 1 - right) + " on the right");
        },
        "the score after X's top row");
}

// The games of the shared table whose finished boards are looked at here.
constexpr std::array<std::string_view, 3> FinishedBoards{"DoubleLine", "ORightColumn", "Draw"};

void finishedBoardsColours(Context& context)
{
    Game game(context.options, context.checks);
    for (const std::string_view name : FinishedBoards) {
        const testing::GameCase& board = testing::game(name);
        game.click(game.control(game.mainWindow(), main_window::newGameButton));
        game.play(testing::movesOf(board.moves));
        waitForScreen(
            context,
            [&](Checks& checks, const ScreenShot& shot) {
                checks.equal(faces(shot, game), board.expected.colours, std::string(name) + ": the faces");
                checks.check(countIn(shot, game.control(game.mainWindow(), main_window::resultLabel), is(Red)) > 50,
                             std::string(name) + ": Label2 writes the result in red");
                expectSmileys(checks, shot, game, board.expected.smileys, name);
            },
            name);
    }
}

// A text's width, in pixels, in a font made here.
int textWidth(HFONT font, std::string_view text)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const std::wstring wide = toWide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return size.cx;
}

HFONT makeFont(const FontDesign& font, int dpi, int averageWidth, std::wstring_view face)
{
    return CreateFontW(-MulDiv(font.centiPoints, dpi, 7200), averageWidth, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, std::wstring(face).c_str());
}

// The About window's text is laid out in its design face's own metrics,
// whatever face draws it: MS Sans Serif at 8.25 pt has 13-pixel lines and
// characters 5 pixels wide on average at 96 dpi.
constexpr double LinePitchAt96Dpi = 13.0;
constexpr double AverageWidthAt96Dpi = 5.0;

std::vector<int> printedWidths(int dpi)
{
    const HFONT font =
        makeFont(about_window::Design.font, dpi, static_cast<int>(std::lround(AverageWidthAt96Dpi * dpi / 96)),
                 toWide(about_window::Design.font.face));
    std::vector<int> widths;
    widths.reserve(about_window::Letter.size());
    for (const std::string_view line : about_window::Letter)
        widths.push_back(textWidth(font, line));
    DeleteObject(font);
    return widths;
}

// Every printed line lies in its band of the line pitch, whole: its ink
// starts at the left edge, is as wide as its text, and ends clear of every
// control beside it and of the window's edge. Pixels under a control are no
// part of a line, so a line running under one fails.
void expectPrintedLines(Checks& checks, const Context& context, const Game& game, const ScreenShot& shot,
                        const std::string& prefix)
{
    const HWND form = game.form2();
    RECT client{};
    GetClientRect(form, &client);
    std::vector<RECT> controls;
    controls.reserve(about_window::Controls.size());
    for (const ControlDesign& design : about_window::Controls)
        controls.push_back(rectInParent(game.control(form, design.id)));
    const int dpi = context.options.dpi;
    const double pitch = LinePitchAt96Dpi * dpi / 96;
    const std::vector<int> widths = printedWidths(dpi);
    const Rgb face = buttonFace();
    for (std::size_t i = 0; i < about_window::Letter.size(); ++i) {
        const std::string_view text = about_window::Letter[i];
        const std::string what = prefix + "line " + std::to_string(i + 1) + " \"" + std::string(text) + "\"";
        const int top = static_cast<int>(std::lround(static_cast<double>(i) * pitch));
        const int bottom = static_cast<int>(std::lround(static_cast<double>(i + 1) * pitch));
        // The free part of the band: from the left edge to the first control
        // whose rows it shares, or to the window's edge.
        int free = client.right;
        for (const RECT& r : controls)
            if (r.top < bottom && r.bottom > top)
                free = std::min<int>(free, r.left);
        int inked = 0;
        int leftmost = free;
        int rightmost = -1;
        for (int y = top + 1; y < bottom - 1; ++y)
            for (int x = 0; x < free; ++x)
                if (shot.at(form, POINT{x, y}) != face) {
                    ++inked;
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
        if (text.empty()) {
            checks.equal(inked, 0, what + ": an empty line leaves no ink");
            continue;
        }
        const int width = widths[i];
        const std::string extent = ": ink from x " + std::to_string(leftmost) + " to " + std::to_string(rightmost) +
                                   ", text " + std::to_string(width) + " wide, room up to x " + std::to_string(free);
        const auto says = [&](std::string_view claim) { return what + std::string(claim).append(extent); };
        checks.check(inked > 0, says(" is printed in its place"));
        checks.check(leftmost <= 3, says(" starts at the left edge"));
        checks.check(width + 2 <= free, says(" has room beside the controls"));
        checks.check(rightmost + 2 <= free, says(" ends clear of the controls and the edge"));
        // Hinting draws a few per cent narrower than the font's metrics.
        checks.check(rightmost >= width * 9 / 10 && rightmost <= width + 1, says(" is as wide as its text"));
    }
}

// The web address is shown whole in its label, in Comic Sans MS or, where
// that is missing, in the comic face that stands in for it.
void expectWebAddress(Checks& checks, const Context& context, const Game& game, const ScreenShot& shot,
                      const std::string& prefix)
{
    const HWND label = game.control(game.form2(), about_window::webAddressLabel);
    const RECT r = rectInParent(label);
    int leftmost = r.right;
    int rightmost = -1;
    int blue = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (shot.at(game.form2(), POINT{x, y}) == Blue) {
                ++blue;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    checks.check(blue > 5, prefix + "the web address is blue");
    const std::string extent = ": blue from x " + std::to_string(leftmost) + " to " + std::to_string(rightmost) +
                               " in a label from " + std::to_string(r.left) + " to " + std::to_string(r.right);
    checks.check(leftmost > r.left + 1 && rightmost < r.right - 2, prefix + "the web address is not clipped" + extent);
    checks.check(std::abs((leftmost - r.left) - (r.right - 1 - rightmost)) <= 3,
                 prefix + "the web address is centred" + extent);
    const wchar_t* faceName = win32::faceInstalled(L"Comic Sans MS") ? L"Comic Sans MS" : L"Comic Neue";
    const auto design =
        std::find_if(about_window::Controls.begin(), about_window::Controls.end(),
                     [](const ControlDesign& control) { return control.id == about_window::webAddressLabel; });
    const HFONT font = makeFont(design->font, context.options.dpi, 0, faceName);
    const int width = textWidth(font, about_window::WebAddress);
    DeleteObject(font);
    checks.check(std::abs(rightmost - leftmost + 1 - width) <= std::max(3, width / 20),
                 prefix + "the web address is drawn in " + toUtf8(faceName) + ", " + std::to_string(width) +
                     " pixels wide" + extent);
}

void expectAboutWindow(Checks& checks, const Context& context, const Game& game, const ScreenShot& shot,
                       std::string_view when)
{
    const HWND form = game.form2();
    const std::string prefix = std::string(when) + ": ";
    expectPrintedLines(checks, context, game, shot, prefix);
    expectWebAddress(checks, context, game, shot, prefix);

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
        const auto n = static_cast<double>(count);
        return std::array<double, 3>{sums[0] / n, sums[1] / n, sums[2] / n};
    };
    const RECT photoRect = rectInParent(game.control(form, about_window::photograph));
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

    checks.equal(show(faceOf(shot, game.control(form, about_window::okButton))), show(Teal), prefix + "the OK button");
}

void aboutWindowShowsItsTextAndPhotograph(Context& context)
{
    Game game(context.options, context.checks);
    for (const std::string_view when : {"first shown", "shown again after OK"}) {
        game.command(game.mainWindow(), main_window::aboutItem);
        const HWND form = game.form2();
        const HWND ok = game.control(form, about_window::okButton);
        waitForScreen(
            context,
            [&](Checks& checks, const ScreenShot& shot) { expectAboutWindow(checks, context, game, shot, when); },
            std::string("the About window, ") + std::string(when));
        game.click(ok);
        context.checks.check(waitUntil([&] { return !IsWindowVisible(form); }), "OK hides the About window");
    }
}

const std::array<TestCase, 5> Cases{{
    {"the board's colours through a game", &theBoardsColoursThroughAGame},
    {"the score in its band", &theScoreInItsBand},
    {"the seams do not depend on the order the cells were painted in", &theSeamsDoNotDependOnPaintOrder},
    {"the colours of finished boards", &finishedBoardsColours},
    {"the About window shows its text and photograph", &aboutWindowShowsItsTextAndPhotograph},
}};

} // namespace

std::span<const TestCase> screenCases()
{
    return Cases;
}

} // namespace vantrel::win32test

/*
 * Takes a picture of the whole screen and answers questions about its pixels. With a grab program
 * named in the options, that program writes a .bmp file, which is read back and deleted; otherwise
 * the screen is copied through GDI. Both ways end in a Picture held by a ScreenShot, or in nothing
 * on failure. Points in a window are turned into screen coordinates when asked about, so the
 * window must not have moved since the picture was taken.
 */
#include "tests/win32/screen.h"

#include "tests/win32/game.h"

#include <chrono>
#include <thread>

namespace vantrel::win32test {

namespace {

// Expects an absolute host path: /tmp/a.bmp becomes Z:\tmp\a.bmp.
std::wstring hostPathToWindows(const std::string& path)
{
    // Wine shows the host's root folder as drive Z:.
    std::wstring result = L"Z:" + toWide(path);
    for (wchar_t& c : result)
        if (c == L'/')
            c = L'\\';
    return result;
}

std::optional<ScreenShot> grabXScreen(const Options& options)
{
    // The number gives each picture of this run its own file, so an earlier one is not mistaken
    // for it.
    static int taken = 0;
    const std::string output = options.scratch + "/screen-" + std::to_string(++taken) + ".bmp";
    // Wine starts a host program given by its path on drive Z: as it is.
    std::wstring commandLine = L"\"" + options.grab + L"\" -window root -depth 8 bmp3:" + toWide(output);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer, not a
    // constant.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return std::nullopt;
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::wstring path = hostPathToWindows(output);
    // The host program's end is not always seen at once; the file is whole
    // when it is as long as its header says.
    const auto whole = [&] {
        // A .bmp file states its length in the four bytes from offset 2, so more than 6 bytes must
        // be there before it is read.
        const std::optional<Bytes> file = readFile(path);
        return file && file->size() > 6 && readLittleEndian<std::uint32_t>(*file, 2) == file->size();
    };
    waitUntil(whole, 5s);
    std::optional<Picture> picture = loadBmp(path);
    DeleteFileW(path.c_str());
    if (!picture)
        return std::nullopt;
    return ScreenShot(std::move(*picture));
}

std::optional<ScreenShot> grabThroughGdi()
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const HDC screen = GetDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HDC memory = CreateCompatibleDC(screen);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) != FALSE;
    // The bitmap is taken out of the device context first, since GDI does not read a bitmap's bits
    // back while it is selected into one.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    std::optional<Picture> picture = copied ? pixelsOf(bitmap) : std::nullopt;
    DeleteObject(bitmap);
    if (!picture)
        return std::nullopt;
    return ScreenShot(std::move(*picture));
}

} // namespace

Rgb ScreenShot::at(int x, int y) const
{
    // A point off the screen gives the default Rgb, which is black, so a count of black pixels
    // includes it.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return {};
    return m_picture
        .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)];
}

Rgb ScreenShot::at(HWND window, POINT client) const
{
    ClientToScreen(window, &client);
    return at(client.x, client.y);
}

int ScreenShot::count(HWND window, RECT client, const std::function<bool(Rgb)>& matches) const
{
    // The origin is converted once and added to each point. The right and bottom edges are left
    // out, so a rectangle from 0 to 352 covers 352 columns.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    int result = 0;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            if (matches(at(origin.x + x, origin.y + y)))
                ++result;
    return result;
}

std::optional<ScreenShot> grabScreen(const Options& options)
{
    return options.grab.empty() ? grabThroughGdi() : grabXScreen(options);
}

std::optional<ScreenShot> waitForScreen(Context& context, const Verdict& verdict, std::string_view what)
{
    std::optional<ScreenShot> shot;
    waitForVerdict(
        context.checks,
        [&](Checks& checks) {
            // Each try replaces the shot, so the one returned is the one judged last.
            shot = grabScreen(context.options);
            checks.require(shot.has_value(), "no picture of the screen could be taken");
            verdict(checks, *shot);
        },
        15s, "a picture of " + std::string(what));
    return shot;
}

} // namespace vantrel::win32test

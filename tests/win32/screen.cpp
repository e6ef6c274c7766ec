#include "tests/win32/screen.h"

#include "tests/win32/game.h"

#include <cctype>
#include <chrono>
#include <thread>

namespace vantrel::win32test {

namespace {

std::wstring hostPathToWindows(const std::string& path)
{
    // Wine shows the host's root folder as drive Z:.
    std::wstring result = L"Z:" + toWide(path);
    for (wchar_t& c : result)
        if (c == L'/')
            c = L'\\';
    return result;
}

// A binary portable pixmap (P6) with 8-bit samples.
std::optional<ScreenShot> parsePpm(const Bytes& file)
{
    std::size_t at = 0;
    const auto skipSpace = [&] {
        while (at < file.size()) {
            if (file[at] == '#') {
                while (at < file.size() && file[at] != '\n')
                    ++at;
            } else if (std::isspace(file[at])) {
                ++at;
            } else {
                break;
            }
        }
    };
    const auto number = [&] {
        skipSpace();
        int value = 0;
        while (at < file.size() && std::isdigit(file[at]))
            value = value * 10 + (file[at++] - '0');
        return value;
    };
    if (file.size() < 2 || file[0] != 'P' || file[1] != '6')
        return std::nullopt;
    at = 2;
    const int width = number();
    const int height = number();
    const int maximum = number();
    ++at; // the one white-space character before the samples
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (maximum != 255 || width <= 0 || height <= 0 || at + count * 3 > file.size())
        return std::nullopt;
    std::vector<Rgb> pixels(count);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = {file[at + 3 * i], file[at + 3 * i + 1], file[at + 3 * i + 2]};
    return ScreenShot(width, height, std::move(pixels));
}

std::optional<ScreenShot> grabXScreen(const Options& options)
{
    static int taken = 0;
    const std::string output = options.scratch + "/screen-" + std::to_string(++taken) + ".ppm";
    // Wine starts a host program given by its path on drive Z: as it is.
    std::wstring commandLine = L"\"" + options.grab + L"\" -window root -depth 8 ppm:" + toWide(output);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return std::nullopt;
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::wstring path = hostPathToWindows(output);
    std::optional<Bytes> file;
    // The host program's end is not always seen at once; its file tells.
    waitUntil([&] { return (file = readFile(path)) && parsePpm(*file); }, 5s);
    DeleteFileW(path.c_str());
    return file ? parsePpm(*file) : std::nullopt;
}

std::optional<ScreenShot> grabThroughGdi()
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC memory = CreateCompatibleDC(screen);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) != FALSE;
    std::vector<Rgb> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto* quads = static_cast<const std::uint8_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {quads[4 * i + 2], quads[4 * i + 1], quads[4 * i]};
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    if (!copied)
        return std::nullopt;
    return ScreenShot(width, height, std::move(pixels));
}

} // namespace

Rgb ScreenShot::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

Rgb ScreenShot::at(HWND window, POINT client) const
{
    ClientToScreen(window, &client);
    return at(client.x, client.y);
}

int ScreenShot::count(HWND window, RECT client, const std::function<bool(Rgb)>& matches) const
{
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
            shot = grabScreen(context.options);
            checks.require(shot.has_value(), "no picture of the screen could be taken");
            verdict(checks, *shot);
        },
        15s, "a picture of " + std::string(what));
    return shot;
}

} // namespace vantrel::win32test

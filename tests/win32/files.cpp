/*
 * Reads files, program resources and bitmaps through the system and hands them back as plain bytes
 * or pixels that tests can compare. Whatever cannot be read comes back as an empty optional, so
 * the caller decides whether that fails a case. Bitmaps take one path: loadBmp() gets a handle
 * from a file, and pixelsOf() turns a handle into a Picture. File bytes and pixels are copies,
 * while resource bytes are a view into the loaded module.
 */
#include "tests/win32/files.h"

namespace vantrel::win32test {

std::optional<Bytes> readFile(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    Bytes bytes;
    std::uint8_t buffer[65536];
    DWORD read = 0;
    // A successful read of zero bytes marks the end of the file. An empty file therefore gives an
    // empty vector, not nullopt.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.insert(bytes.end(), buffer, buffer + read);
    CloseHandle(file);
    return bytes;
}

// Loading as data maps the file without running its code or resolving its imports. A failed load
// leaves m_module null, which isOpen() reports.
ResourceFile::ResourceFile(const std::wstring& path)
    : m_module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
{}

ResourceFile::~ResourceFile()
{
    if (m_module)
        FreeLibrary(m_module);
}

// The span points into the mapped module, so it must not be used after this ResourceFile is
// destroyed.
std::optional<std::span<const std::uint8_t>> ResourceFile::resource(const wchar_t* type, int id) const
{
    const HRSRC found = FindResourceW(m_module, MAKEINTRESOURCEW(id), type);
    if (!found)
        return std::nullopt;
    const HGLOBAL loaded = LoadResource(m_module, found);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
    if (!data)
        return std::nullopt;
    return std::span<const std::uint8_t>(data, SizeofResource(m_module, found));
}

Rgb toRgb(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

std::string show(Rgb colour)
{
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

std::optional<Picture> pixelsOf(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return std::nullopt;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = -info.bmHeight; // top row first
    format.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, so width times height quads hold the picture
    // exactly.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> quads(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight));
    const HDC screen = GetDC(nullptr);
    const int rows =
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), quads.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != info.bmHeight)
        return std::nullopt;
    Picture picture{info.bmWidth, info.bmHeight, {}};
    picture.pixels.reserve(quads.size());
    for (const RGBQUAD quad : quads)
        picture.pixels.push_back({quad.rgbRed, quad.rgbGreen, quad.rgbBlue});
    return picture;
}

std::optional<Picture> loadBmp(const std::wstring& path)
{
    const auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    // pixelsOf() takes a null handle and answers nullopt, so a failed load needs no branch here.
    // The pixels are copied out before the bitmap is deleted.
    auto picture = pixelsOf(bitmap);
    if (bitmap)
        DeleteObject(bitmap);
    return picture;
}

} // namespace vantrel::win32test

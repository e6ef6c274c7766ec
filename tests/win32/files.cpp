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
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.insert(bytes.end(), buffer, buffer + read);
    CloseHandle(file);
    return bytes;
}

ResourceFile::ResourceFile(const std::wstring& path)
    : m_module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
{
}

ResourceFile::~ResourceFile()
{
    if (m_module)
        FreeLibrary(m_module);
}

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

std::optional<Picture24> readBmp24(const Bytes& file)
{
    constexpr std::size_t fileHeader = 14;
    if (file.size() < fileHeader + 40 || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const std::span<const std::uint8_t> bytes(file);
    const auto offset = readLittleEndian<std::uint32_t>(bytes, 10);
    const auto width = readLittleEndian<std::int32_t>(bytes, fileHeader + 4);
    const auto height = readLittleEndian<std::int32_t>(bytes, fileHeader + 8);
    const auto bits = readLittleEndian<std::uint16_t>(bytes, fileHeader + 14);
    const auto compression = readLittleEndian<std::uint32_t>(bytes, fileHeader + 16);
    if (bits != 24 || compression != BI_RGB || width <= 0 || height == 0)
        return std::nullopt;
    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    if (offset + stride * static_cast<std::size_t>(rows) > file.size())
        return std::nullopt;
    Picture24 picture{width, rows, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        const std::size_t row = bottomUp ? static_cast<std::size_t>(rows - 1 - y) : static_cast<std::size_t>(y);
        const std::size_t start = offset + row * stride;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = start + static_cast<std::size_t>(x) * 3;
            picture.pixels.push_back({file[at + 2], file[at + 1], file[at]});
        }
    }
    return picture;
}

} // namespace vantrel::win32test

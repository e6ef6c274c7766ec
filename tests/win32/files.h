#pragma once

// Files and resources as bytes, for comparing what the program carries with
// the files it was built from.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel::win32test {

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> readFile(const std::wstring& path);

template <typename T>
T readLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | (static_cast<T>(bytes[offset + i]) << (8 * i)));
    return value;
}

// A program file opened for its resources only, as the shell opens it.
class ResourceFile {
public:
    explicit ResourceFile(const std::wstring& path);
    ~ResourceFile();
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    bool isOpen() const { return m_module != nullptr; }
    HMODULE module() const { return m_module; }
    std::optional<std::span<const std::uint8_t>> resource(const wchar_t* type, int id) const;

private:
    HMODULE m_module;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

Rgb toRgb(COLORREF colour);
std::string show(Rgb colour);

// A picture's pixels, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

// What a bitmap shows, read back by the system; nothing if it cannot.
std::optional<Picture> pixelsOf(HBITMAP bitmap);
// A .bmp file as the system reads it.
std::optional<Picture> loadBmp(const std::wstring& path);

} // namespace vantrel::win32test

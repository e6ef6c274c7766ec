// Reads the committed smiley icons with a parser of its own, so a fault in the
// generator's writers cannot hide behind the same fault in a shared reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// SMILEY_ICON_DIR must come from the build as a string or path naming the directory that holds
// smiley.ico and the PNGs.
const std::filesystem::path iconDir{SMILEY_ICON_DIR};

// A default Rgba is fully transparent black, which is also what masked icon pixels become.
// Equality compares the colour of transparent pixels too.
struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

constexpr Rgba black{0, 0, 0, 255};
constexpr Rgba yellow{255, 255, 0, 255};
constexpr Rgba darkYellow{128, 128, 0, 255};

// Order matters: the icon's palette is compared entry by entry, and entry 0 must be black for the
// check on masked pixels to mean anything.
constexpr std::array<Rgba, 16> classicPalette{{
    {0, 0, 0, 255},
    {128, 0, 0, 255},
    {0, 128, 0, 255},
    {128, 128, 0, 255},
    {0, 0, 128, 255},
    {128, 0, 128, 255},
    {0, 128, 128, 255},
    {192, 192, 192, 255},
    {128, 128, 128, 255},
    {255, 0, 0, 255},
    {0, 255, 0, 255},
    {255, 255, 0, 255},
    {0, 0, 255, 255},
    {255, 0, 255, 255},
    {0, 255, 255, 255},
    {255, 255, 255, 255},
}};

// Pixels run row by row from the top left, so size 16 puts (3, 2) at index 35. Callers must keep x
// and y in range, because at() does not check them.
struct Picture {
    int size = 0;
    std::vector<Rgba> pixels;
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

Bytes readFile(const std::filesystem::path& path)
{
    // Binary mode stops platforms such as Windows from translating line endings, which would
    // corrupt the data.
    std::ifstream file{path, std::ios::binary};
    if (!file) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return Bytes{std::istreambuf_iterator<char>{file}, std::istreambuf_iterator<char>{}};
}

// Throws instead of using an EXPECT, so parsing stops before bad data is used; GoogleTest reports
// the exception as a failure of the running test.
void need(bool condition, std::string_view what)
{
    if (!condition) {
        throw std::runtime_error(std::string{what});
    }
}

// Goes from the highest byte down, so bytes 34 12 with count 2 give 0x1234. The result holds 32
// bits, so count must not exceed 4.
std::uint32_t little(std::span<const std::uint8_t> bytes, std::size_t at, int count)
{
    need(at + static_cast<std::size_t>(count) <= bytes.size(), "read past the end");
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// PNG chunk fields and the zlib checksum put the highest byte first, unlike the icon fields read
// by little().
std::uint32_t big32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    need(at + 4 <= bytes.size(), "read past the end");
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

// Keeps the raw index and mask beside the finished picture, because masking discards the palette
// index that a test still needs to inspect.
struct IconImage {
    int size = 0;
    std::array<Rgba, 16> palette{};
    std::vector<std::uint8_t> index;
    std::vector<bool> masked;
    Picture picture;
};

// The four numbers are what the icon directory claims; image is decoded from the bitmap the entry
// points to.
struct IconEntry {
    int width = 0;
    int height = 0;
    int colours = 0;
    int bitsPerPixel = 0;
    IconImage image;
};

// The body must be exactly a 40-byte header, 16 palette entries, the colour rows and the mask
// rows. Any other layout throws.
IconImage readIconImage(std::span<const std::uint8_t> body, int size)
{
    need(little(body, 0, 4) == 40, "header is not a BITMAPINFOHEADER");
    need(little(body, 4, 4) == static_cast<std::uint32_t>(size), "bitmap width");
    // The stored height counts the colour bitmap and the mask stacked together, so a 16-pixel icon
    // says 32.
    need(little(body, 8, 4) == static_cast<std::uint32_t>(size * 2), "bitmap height is not doubled");
    need(little(body, 12, 2) == 1 && little(body, 14, 2) == 4, "bitmap is not one plane of 4 bits");
    need(little(body, 16, 4) == 0, "bitmap is compressed");

    IconImage image;
    image.size = size;
    constexpr std::size_t paletteAt = 40;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = paletteAt + i * 4;
        need(at + 4 <= body.size(), "palette cut short");
        // Palette entries are stored blue, green, red and a fourth byte that is ignored here;
        // alpha is set to opaque because transparency comes from the mask.
        image.palette[i] = Rgba{body[at + 2], body[at + 1], body[at], 255};
    }
    const auto n = static_cast<std::size_t>(size);
    // Rows are padded to a multiple of 4 bytes. For size 16, the colour row is 64 bits or 8 bytes,
    // and the 2 bytes of mask grow to 4.
    const std::size_t colourRow = (n * 4 + 31) / 32 * 4;
    const std::size_t maskRow = (n + 31) / 32 * 4;
    const std::size_t colourAt = paletteAt + 16 * 4;
    const std::size_t maskAt = colourAt + colourRow * n;
    // For size 16 this is 40 + 64 + 128 + 64 = 296 bytes. The exact match keeps the unchecked
    // pixel reads below inside the body.
    need(maskAt + maskRow * n == body.size(), "image size does not match its bitmaps");

    image.index.resize(n * n);
    image.masked.resize(n * n);
    image.picture = Picture{size, std::vector<Rgba>(n * n)};
    for (std::size_t y = 0; y < n; ++y) {
        // Bitmap rows are stored bottom first, so they are flipped here to match the top-first
        // order of Picture and of PNG.
        const std::size_t storedRow = n - 1 - y;
        for (std::size_t x = 0; x < n; ++x) {
            const std::uint8_t packed = body[colourAt + storedRow * colourRow + x / 2];
            // Two pixels share a byte, with the left one in the high four bits.
            const auto index = static_cast<std::uint8_t>(x % 2 == 0 ? packed >> 4 : packed & 0x0F);
            // The highest mask bit is the leftmost pixel: x = 10 reads byte 1 and shifts it right
            // by 5.
            const bool masked = ((body[maskAt + storedRow * maskRow + x / 8] >> (7 - x % 8)) & 1) != 0;
            image.index[y * n + x] = index;
            image.masked[y * n + x] = masked;
            image.picture.pixels[y * n + x] = masked ? Rgba{} : image.palette[index];
        }
    }
    return image;
}

std::vector<IconEntry> readIcon(const Bytes& file)
{
    need(little(file, 0, 2) == 0 && little(file, 2, 2) == 1, "not an icon directory of type 1");
    const std::uint32_t count = little(file, 4, 2);
    std::vector<IconEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        // The directory has a 6-byte header followed by 16-byte entries, so the second entry
        // starts at 22.
        const std::size_t at = 6 + i * 16;
        IconEntry entry;
        // One byte cannot hold 256, so the format writes that size as 0.
        entry.width = file.at(at) == 0 ? 256 : file.at(at);
        entry.height = file.at(at + 1) == 0 ? 256 : file.at(at + 1);
        entry.colours = file.at(at + 2);
        entry.bitsPerPixel = static_cast<int>(little(file, at + 6, 2));
        const std::uint32_t length = little(file, at + 8, 4);
        const std::uint32_t offset = little(file, at + 12, 4);
        // Widening offset first keeps the sum from wrapping at 32 bits where size_t is 64 bits
        // wide.
        need(std::size_t{offset} + length <= file.size(), "image lies outside the file");
        // The width serves as the size of a square image; the height is left for a test to
        // compare.
        entry.image = readIconImage(std::span{file}.subspan(offset, length), entry.width);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Works one bit at a time, lowest bit first. Subtracting the low bit from 0 gives all ones or
// zero, so the polynomial is applied only when that bit is set.
std::uint32_t crc32(std::span<const std::uint8_t> data)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const std::uint8_t byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

// Deflate fills bytes from the lowest bit. bits() puts the first bit read lowest, as plain numbers
// need; Huffman codes arrive highest bit first, so their readers call bit() and shift.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data) : m_data(data) {}

    std::uint32_t bits(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |= bit() << i;
        }
        return value;
    }

    std::uint32_t bit()
    {
        need(m_position / 8 < m_data.size(), "deflate stream cut short");
        const std::uint32_t value = (m_data[m_position / 8] >> (m_position % 8)) & 1U;
        ++m_position;
        return value;
    }

    // Rounds up to a byte boundary and leaves an aligned position alone: 9 becomes 16, 8 stays 8.
    // bytePosition() rounds down, so align before relying on it.
    void alignToByte() { m_position = (m_position + 7) / 8 * 8; }
    std::size_t bytePosition() const { return m_position / 8; }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_position = 0;
};

// Grows the code bit by bit and tests the ranges for 7, 8 and 9 bits in turn. Letter A has code
// 0x71: its first 7 bits, 0x38, exceed 0x17, and at 8 bits 0x71 - 0x30 gives 65.
int fixedLiteral(BitReader& in)
{
    std::uint32_t code = 0;
    for (int length = 1; length <= 9; ++length) {
        code = (code << 1) | in.bit();
        if (length == 7 && code <= 0x17) {
            return static_cast<int>(256 + code);
        }
        if (length == 8 && code >= 0x30 && code <= 0xBF) {
            return static_cast<int>(code - 0x30);
        }
        if (length == 8 && code >= 0xC0 && code <= 0xC7) {
            return static_cast<int>(280 + code - 0xC0);
        }
        if (length == 9 && code >= 0x190) {
            return static_cast<int>(144 + code - 0x190);
        }
    }
    throw std::runtime_error("bad fixed Huffman code");
}

// Stored and fixed-Huffman blocks only; that is all the generator may write.
Bytes inflate(std::span<const std::uint8_t> zlib)
{
    // Two header bytes and four checksum bytes are the least a zlib stream needs around its
    // blocks.
    need(zlib.size() >= 6, "zlib stream too short");
    // Requires the deflate method, a header divisible by 31 and no preset dictionary. For example,
    // 78 01 is 30721, or 31 * 991.
    need((zlib[0] & 0x0F) == 8 && (zlib[0] * 256 + zlib[1]) % 31 == 0 && (zlib[1] & 0x20) == 0, "bad zlib header");
    // Indexed by symbol minus 257, giving the shortest length and the number of extra bits to add.
    // Symbol 265 is entry 8: base 11 with one extra bit, so 11 or 12.
    constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    constexpr std::array<int, 30> distanceBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                               33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    Bytes out;
    BitReader in{zlib.subspan(2)};
    bool last = false;
    while (!last) {
        last = in.bit() != 0;
        const std::uint32_t type = in.bits(2);
        if (type == 0) {
            // A stored block's length field starts on a byte boundary, so the bits left over after
            // the block type are skipped.
            in.alignToByte();
            const std::uint32_t length = in.bits(16);
            // The length is followed by its complement, so the two must differ in all 16 bits.
            need((in.bits(16) ^ length) == 0xFFFF, "stored block length check");
            for (std::uint32_t i = 0; i < length; ++i) {
                out.push_back(static_cast<std::uint8_t>(in.bits(8)));
            }
            continue;
        }
        need(type == 1, "block is neither stored nor fixed Huffman");
        for (int symbol = fixedLiteral(in); symbol != 256; symbol = fixedLiteral(in)) {
            if (symbol < 256) {
                out.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            const auto lengthCode = static_cast<std::size_t>(symbol - 257);
            // Symbols 286 and 287 can be decoded but have no length; they give 29 and 30 and are
            // refused here.
            need(lengthCode < lengthBase.size(), "bad length code");
            // The length's extra bits come before the distance code in the stream, so this read
            // must stay ahead of the next loop.
            const int length = lengthBase[lengthCode] + static_cast<int>(in.bits(lengthExtra[lengthCode]));
            std::uint32_t distanceCode = 0;
            // Fixed blocks use plain 5-bit distance codes, sent highest bit first, so bits(5)
            // would reverse them.
            for (int i = 0; i < 5; ++i) {
                distanceCode = (distanceCode << 1) | in.bit();
            }
            need(distanceCode < distanceBase.size(), "bad distance code");
            const auto distance = static_cast<std::size_t>(distanceBase[distanceCode] +
                                                           static_cast<int>(in.bits(distanceExtra[distanceCode])));
            need(distance <= out.size(), "distance reaches before the start");
            // Copies byte by byte because a match may overlap its own output: distance 1 with
            // length 5 repeats the last byte five times.
            for (int i = 0; i < length; ++i) {
                out.push_back(out[out.size() - distance]);
            }
        }
    }
    // Adler-32 of the unpacked bytes: a sums the bytes starting from 1, b sums the values of a.
    // The single byte 97 leaves both at 98.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : out) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    in.alignToByte();
    // The reader began after the 2-byte header, so its position is shifted by 2 to index the whole
    // stream.
    need(big32(zlib, 2 + in.bytePosition()) == ((b << 16) | a), "Adler-32 mismatch");
    return out;
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For 10, 20 and 12 the
// estimate is 18, so 20 wins.
int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

Picture readPng(const Bytes& file)
{
    constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    need(file.size() > signature.size() && std::equal(signature.begin(), signature.end(), file.begin()), "PNG signature");
    std::size_t at = signature.size();
    Bytes compressed;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool ended = false;
    while (!ended) {
        // A file without IEND cannot loop forever: at moves forward with each chunk until a read
        // past the end throws.
        const std::uint32_t length = big32(file, at);
        need(at + 12 + length <= file.size(), "chunk cut short");
        // The span takes in the 4-byte type as well as the data, because the CRC covers both but
        // not the length field.
        const auto chunk = std::span{file}.subspan(at + 4, length + 4);
        const std::string_view type{reinterpret_cast<const char*>(chunk.data()), 4};
        need(crc32(chunk) == big32(file, at + 8 + length), "chunk CRC");
        const auto data = chunk.subspan(4);
        if (type == "IHDR") {
            need(length == 13, "IHDR length");
            width = big32(data, 0);
            height = big32(data, 4);
            // In order: bit depth 8, colour type 6, then the standard compression, the standard
            // filtering and no interlacing. The unfiltering below relies on 4 bytes per pixel.
            need(data[8] == 8 && data[9] == 6 && data[10] == 0 && data[11] == 0 && data[12] == 0,
                 "not plain 8-bit RGBA");
        } else if (type == "IDAT") {
            // The data chunks together form one zlib stream that may be split anywhere, so they
            // are joined before unpacking.
            compressed.insert(compressed.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // The zero test also catches a file with no IHDR, since width then keeps its initial value.
    need(width != 0 && width == height, "picture is not square");
    const std::size_t stride = std::size_t{width} * 4;
    const Bytes raw = inflate(compressed);
    // Each row carries one filter byte ahead of its pixels, hence stride + 1.
    need(raw.size() == (stride + 1) * height, "pixel data size");

    Bytes rows(stride * height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours come from rows already restored, one pixel or 4 bytes to the left and one
            // row up. Those outside the picture count as zero.
            const int left = i >= 4 ? rows[y * stride + i - 4] : 0;
            const int up = y > 0 ? rows[(y - 1) * stride + i] : 0;
            const int upLeft = y > 0 && i >= 4 ? rows[(y - 1) * stride + i - 4] : 0;
            // The position in this array is the PNG filter number: none, left, up, average, Paeth.
            const std::array<int, 5> predicted{0, left, up, (left + up) / 2, paeth(left, up, upLeft)};
            need(filter < predicted.size(), "unknown filter");
            // The cast keeps the sum modulo 256, as PNG filtering requires: 200 + 100 becomes 44.
            rows[y * stride + i] = static_cast<std::uint8_t>(raw[y * (stride + 1) + 1 + i] + predicted[filter]);
        }
    }
    Picture picture{static_cast<int>(width), {}};
    for (std::size_t i = 0; i < rows.size(); i += 4) {
        picture.pixels.push_back(Rgba{rows[i], rows[i + 1], rows[i + 2], rows[i + 3]});
    }
    return picture;
}

// The margin below 64 admits near-black blended pixels, while dark yellow, at 128, is still
// refused.
bool isInk(const Rgba& pixel) { return pixel.alpha == 255 && pixel.red < 64 && pixel.green < 64 && pixel.blue < 64; }

// What every size of the face must show, whatever its colour depth.
void expectSmiley(const Picture& picture, std::string_view name)
{
    SCOPED_TRACE(name);
    const int n = picture.size;
    // With an even size the centre lies between pixels, so four of them are checked: columns and
    // rows 7 and 8 for size 16.
    const int mid = n / 2;
    for (const int y : {mid - 1, mid}) {
        for (const int x : {mid - 1, mid}) {
            EXPECT_EQ(picture.at(x, y), yellow) << "centre pixel " << x << "," << y;
        }
    }
    for (const int y : {0, n - 1}) {
        for (const int x : {0, n - 1}) {
            EXPECT_EQ(picture.at(x, y).alpha, 0) << "corner " << x << "," << y;
        }
    }

    // Walking in from each edge along the middle, the first opaque pixel is rim.
    const auto firstVisible = [&](int x, int y, int stepX, int stepY) {
        // Partly transparent edge pixels are skipped. Stopping at the centre ends the walk even on
        // an empty picture, and the ink check then fails.
        while (!(x == mid && y == mid) && picture.at(x, y).alpha < 255) {
            x += stepX;
            y += stepY;
        }
        return picture.at(x, y);
    };
    EXPECT_TRUE(isInk(firstVisible(0, mid, 1, 0))) << "left rim";
    EXPECT_TRUE(isInk(firstVisible(n - 1, mid, -1, 0))) << "right rim";
    EXPECT_TRUE(isInk(firstVisible(mid, 0, 0, 1))) << "top rim";
    EXPECT_TRUE(isInk(firstVisible(mid, n - 1, 0, -1))) << "bottom rim";

    // Features are black pixels well inside the rim: eyes on both sides above
    // the centre, the mouth below it.
    int leftEye = 0;
    int rightEye = 0;
    // These starting values make a face without a mouth fail the last two checks, since n is
    // neither left of the limit nor above row -1.
    int mouthLeft = n;
    int mouthEndY = n;
    int mouthMiddleY = -1;
    // For size 32 the radius is 11.2 pixels; ink farther from the centre is taken as rim and
    // ignored.
    const double limit = 0.7 * n / 2;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Measures from pixel centres, so with an even size neither dx nor dy is zero and a
            // pixel falls clearly on one side.
            const double dx = x + 0.5 - n / 2.0;
            const double dy = y + 0.5 - n / 2.0;
            if (!isInk(picture.at(x, y)) || dx * dx + dy * dy > limit * limit) {
                continue;
            }
            if (dy < 0) {
                ++(dx < 0 ? leftEye : rightEye);
            } else {
                // Finds the leftmost mouth column and the highest ink in it, which is the corner
                // of the mouth.
                if (x < mouthLeft || (x == mouthLeft && y < mouthEndY)) {
                    mouthLeft = x;
                    mouthEndY = y;
                }
                if (x == mid) {
                    mouthMiddleY = std::max(mouthMiddleY, y);
                }
            }
            EXPECT_TRUE(isInk(picture.at(n - 1 - x, y))) << "black is not mirrored at " << x << "," << y;
        }
    }
    EXPECT_GE(leftEye, 2);
    EXPECT_EQ(leftEye, rightEye);
    // For size 32 the mouth must reach column 11 or further left.
    EXPECT_LT(mouthLeft, mid - n / 8) << "the mouth is too narrow";
    // Rows count downwards, so a smaller y means the corner sits higher than the mouth's lowest
    // ink in the middle column.
    EXPECT_LT(mouthEndY, mouthMiddleY) << "the corners of the mouth do not turn up";
}

class SmileyIcon : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so each parses the icon afresh. If the parser throws,
    // that test fails without running its body.
    void SetUp() override { m_entries = readIcon(readFile(iconDir / "smiley.ico")); }
    std::vector<IconEntry> m_entries;
};

TEST_F(SmileyIcon, HoldsA32ThenA16ImageInSixteenColours)
{
    // ASSERT leaves the test at once, so the indexing below is not reached with too few entries.
    ASSERT_EQ(m_entries.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        const int size = i == 0 ? 32 : 16;
        EXPECT_EQ(m_entries[i].width, size);
        EXPECT_EQ(m_entries[i].height, size);
        EXPECT_EQ(m_entries[i].colours, 16);
        EXPECT_EQ(m_entries[i].bitsPerPixel, 4);
        EXPECT_EQ(m_entries[i].image.palette, classicPalette);
    }
}

TEST_F(SmileyIcon, ShowsAFaceOnATransparentBackground)
{
    for (const IconEntry& entry : m_entries) {
        const IconImage& image = entry.image;
        expectSmiley(image.picture, "icon " + std::to_string(image.size));
        for (std::size_t i = 0; i < image.index.size(); ++i) {
            if (image.masked[i]) {
                // Classic icon drawing combines a masked pixel's colour with the screen by XOR, so
                // anything but black would show through.
                EXPECT_EQ(image.index[i], 0) << "masked pixel " << i << " would tint the background";
            }
        }
    }
}

TEST_F(SmileyIcon, SmallImageShadesWithDarkYellow)
{
    ASSERT_EQ(m_entries.size(), 2U);
    const Picture& small = m_entries[1].image.picture;
    int shaded = 0;
    // The outermost rows and columns are left out, so shading there does not count.
    for (int y = 1; y < small.size - 1; ++y) {
        for (int x = 1; x < small.size - 1; ++x) {
            shaded += small.at(x, y) == darkYellow ? 1 : 0;
        }
    }
    EXPECT_GT(shaded, 0);
}

TEST_F(SmileyIcon, ThemePngsMatchTheIconImages)
{
    ASSERT_EQ(m_entries.size(), 2U);
    for (const IconEntry& entry : m_entries) {
        const std::string name = "smiley-" + std::to_string(entry.width) + ".png";
        const Picture png = readPng(readFile(iconDir / name));
        ASSERT_EQ(png.size, entry.width) << name;
        // Masked pixels were decoded as all zeros, so the PNG's transparent pixels must also hold
        // zero colour, not just zero alpha.
        EXPECT_EQ(png.pixels, entry.image.picture.pixels) << name;
    }
}

TEST(SmileyThemePngs, LargerSizesShowTheFace)
{
    // The icon has no images of these sizes to compare with, so they are judged by the features of
    // the face.
    for (const int size : {48, 64, 128, 256}) {
        const std::string name = "smiley-" + std::to_string(size) + ".png";
        const Picture png = readPng(readFile(iconDir / name));
        ASSERT_EQ(png.size, size) << name;
        expectSmiley(png, name);
    }
}

} // namespace

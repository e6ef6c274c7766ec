// Draws the game's smiley icon from circles and ellipses and writes it as a
// Windows icon (32 and 16 pixels, 16 colours) and as PNG files for an icon theme.
//
// All geometry is integer arithmetic on sample points, so every build on every
// machine produces the same bytes; the committed icons are checked against it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The order is part of the icon format written here: iconImage stores both this table and indices
// into it. Reordering it means changing the index constants below as well.
constexpr std::array<Rgb, 16> windowsPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

constexpr std::uint8_t blackIndex = 0;
constexpr std::uint8_t darkYellowIndex = 3;
constexpr std::uint8_t yellowIndex = 11;

// The face is designed on a square of designSize units with its centre at half that.
constexpr std::int64_t designSize = 1024;
constexpr std::int64_t designCentre = designSize / 2;

// Lengths and positions are in design units, with y growing downwards. Face scales them to one
// picture size; the eye fraction and the mouth's direction are ratios and stay unscaled.
struct Design {
    std::int64_t discRadius;
    std::int64_t rimWidth;
    std::int64_t eyeOffsetX;
    std::int64_t eyeCentreY;
    std::int64_t eyeRadiusX;
    // Eye height over eye width, as a fraction, to keep the ellipse test in 64 bits.
    std::int64_t eyeTallNumerator;
    std::int64_t eyeTallDenominator;
    std::int64_t mouthCentreY;
    std::int64_t mouthRadius;
    // The thickness of the smile's stroke, half of it on either side of mouthRadius.
    std::int64_t mouthWidth;
    // Direction from the mouth's centre to either end of the smile (x mirrored).
    std::int64_t mouthEndX;
    // Only the ratio to mouthEndX counts: (5, 3) points to the side and down, so the arc hangs
    // below the mouth's centre.
    std::int64_t mouthEndY;
    // How far up and left a copy of the face's edge is moved to leave a shaded
    // crescent at the lower right; 0 for no shading.
    std::int64_t shadeOffset;
};

// Drawn for any size; the two icon sizes below are fitted to their pixel grid so
// the rim, eyes and smile stay even without antialiasing.
constexpr Design smoothDesign{
    .discRadius = 500,
    .rimWidth = 56,
    .eyeOffsetX = 170,
    .eyeCentreY = 380,
    .eyeRadiusX = 62,
    .eyeTallNumerator = 3,
    .eyeTallDenominator = 2,
    .mouthCentreY = 500,
    .mouthRadius = 290,
    .mouthWidth = 60,
    .mouthEndX = 5,
    .mouthEndY = 3,
    .shadeOffset = 0,
};

// One pixel is 32 design units.
constexpr Design design32{
    .discRadius = 508,
    .rimWidth = 64,
    .eyeOffsetX = 160,
    .eyeCentreY = 384,
    .eyeRadiusX = 64,
    .eyeTallNumerator = 3,
    .eyeTallDenominator = 2,
    .mouthCentreY = 480,
    .mouthRadius = 304,
    .mouthWidth = 64,
    .mouthEndX = 5,
    .mouthEndY = 3,
    .shadeOffset = 0,
};

// One pixel is 64 design units.
constexpr Design design16{
    .discRadius = 500,
    .rimWidth = 64,
    .eyeOffsetX = 192,
    .eyeCentreY = 352,
    .eyeRadiusX = 64,
    .eyeTallNumerator = 3,
    .eyeTallDenominator = 2,
    .mouthCentreY = 500,
    .mouthRadius = 290,
    .mouthWidth = 64,
    .mouthEndX = 5,
    .mouthEndY = 3,
    .shadeOffset = 48,
};

// Sizes other than 16 and 32 get the smooth design, so a new size with a fitted design needs a
// case here.
constexpr const Design& designFor(int size)
{
    if (size == 16) {
        return design16;
    }
    if (size == 32) {
        return design32;
    }
    return smoothDesign;
}

constexpr int samplesPerAxis = 16;
// 256 samples for each pixel; the four counts in a Coverage add up to this.
constexpr int samplesPerPixel = samplesPerAxis * samplesPerAxis;

// The floor of the square root by bisection, for a value of 0 or more: 10 gives 3. Integers only,
// so the result doesn't depend on a machine's floating point.
std::int64_t isqrt(std::int64_t value)
{
    std::int64_t low = 0;
    std::int64_t high = 3037000499; // floor(sqrt(INT64_MAX))
    while (low < high) {
        // Rounded up, so that low = mid makes progress when high is low + 1; rounding down would
        // loop for ever there. The starting high keeps mid * mid within 64 bits.
        const std::int64_t mid = low + (high - low + 1) / 2;
        if (mid * mid <= value) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

constexpr std::int64_t square(std::int64_t value) { return value * value; }

// What a single sample shows: nothing outside the disc, ink for rim, eyes and smile, and shade or
// face for the rest.
enum class Paint : std::uint8_t { clear, ink, shade, face };

// The design scaled for one picture size. Sample s along an axis sits at
// (2s+1) * designSize and a design length scales by 2 * size * samplesPerAxis,
// so every quantity is an integer and the face is exactly mirror-symmetric.
class Face {
public:
    // Works out once the squared radii and limits that paintAt compares with, so that a sample
    // needs no roots or divisions.
    explicit Face(int size)
    {
        // For size 32 this is 1024: the centre falls at 512 * 1024 = 524288, and samples run from
        // 1024 to 1047552 in steps of 2048, equally far from the centre on both sides.
        const std::int64_t perDesignUnit = std::int64_t{2} * size * samplesPerAxis;
        const auto scaled = [&](std::int64_t designLength) { return designLength * perDesignUnit; };

        const Design& d = designFor(size);
        m_centre = scaled(designCentre);
        m_outerSquared = square(scaled(d.discRadius));
        // The inner edge of the rim; the radii are subtracted before squaring.
        m_innerSquared = square(scaled(d.discRadius) - scaled(d.rimWidth));
        m_shadeOffset = scaled(d.shadeOffset);
        m_eyeOffsetX = scaled(d.eyeOffsetX);
        m_eyeCentreY = scaled(d.eyeCentreY);
        m_eyeNumeratorSquared = square(d.eyeTallNumerator);
        m_eyeDenominatorSquared = square(d.eyeTallDenominator);
        // The ellipse test multiplied out to avoid division: with a height ratio of 3/2 it reads 9
        // * ex² + 4 * ey² <= 9 * rx². For rx = 62 that reaches 93 units up and down, since 4 * 93²
        // = 9 * 62².
        m_eyeLimit = square(scaled(d.eyeRadiusX)) * m_eyeNumeratorSquared;
        m_mouthCentreY = scaled(d.mouthCentreY);
        const std::int64_t mouthRadius = scaled(d.mouthRadius);
        // Exact, because perDesignUnit is even.
        const std::int64_t halfWidth = scaled(d.mouthWidth) / 2;
        m_mouthInnerSquared = square(mouthRadius - halfWidth);
        m_mouthOuterSquared = square(mouthRadius + halfWidth);
        m_capSquared = square(halfWidth);
        m_mouthEndX = d.mouthEndX;
        m_mouthEndY = d.mouthEndY;
        const std::int64_t endLengthSquared = square(d.mouthEndX) + square(d.mouthEndY);
        // The end of the arc's middle line: the radius times the direction over its length, with
        // the root taken last. For radius 290 and direction (5, 3) it lies about 249 design units
        // across and 149 down from the mouth's centre.
        m_capX = isqrt(square(mouthRadius) / endLengthSquared * square(d.mouthEndX));
        m_capY = isqrt(square(mouthRadius) / endLengthSquared * square(d.mouthEndY));
    }

    // Classifies one sample given in the scaled coordinates coverageGrid produces. The order of
    // the tests is the order of layers: ink lies over shade, and shade over the plain face.
    Paint paintAt(std::int64_t x, std::int64_t y) const
    {
        const std::int64_t dx = x - m_centre;
        const std::int64_t distanceSquared = square(dx) + square(y - m_centre);
        if (distanceSquared > m_outerSquared) {
            return Paint::clear;
        }
        if (distanceSquared > m_innerSquared || inEye(dx, y) || inMouth(dx, y)) {
            return Paint::ink;
        }
        // Moves the inner disc up and left by the offset; what the moved copy no longer covers is
        // the crescent. Only samples inside the unmoved inner disc get this far.
        if (m_shadeOffset != 0 && square(dx + m_shadeOffset) + square(y - m_centre + m_shadeOffset) > m_innerSquared) {
            return Paint::shade;
        }
        return Paint::face;
    }

private:
    bool inEye(std::int64_t dx, std::int64_t y) const
    {
        // Folding x about the centre lets one ellipse serve both eyes.
        const std::int64_t ex = (dx < 0 ? -dx : dx) - m_eyeOffsetX;
        const std::int64_t ey = y - m_eyeCentreY;
        return square(ex) * m_eyeNumeratorSquared + square(ey) * m_eyeDenominatorSquared <= m_eyeLimit;
    }

    bool inMouth(std::int64_t dx, std::int64_t y) const
    {
        const std::int64_t mx = dx < 0 ? -dx : dx;
        const std::int64_t my = y - m_mouthCentreY;
        const std::int64_t distanceSquared = square(mx) + square(my);
        // Below the mouth's centre and between the two end directions. The slopes are compared by
        // cross-multiplying, so a sample straight below the centre (mx = 0) is inside and one
        // level with it is not.
        const bool withinEnds = my > 0 && mx * m_mouthEndY <= my * m_mouthEndX;
        if (withinEnds && distanceSquared >= m_mouthInnerSquared && distanceSquared <= m_mouthOuterSquared) {
            return true;
        }
        // A disc of half the stroke's width rounds off the end of the smile; the folded x makes it
        // serve both ends.
        return square(mx - m_capX) + square(my - m_capY) <= m_capSquared;
    }

    std::int64_t m_centre = 0;
    std::int64_t m_outerSquared = 0;
    std::int64_t m_innerSquared = 0;
    std::int64_t m_shadeOffset = 0;
    std::int64_t m_eyeOffsetX = 0;
    std::int64_t m_eyeCentreY = 0;
    std::int64_t m_eyeNumeratorSquared = 0;
    std::int64_t m_eyeDenominatorSquared = 0;
    std::int64_t m_eyeLimit = 0;
    std::int64_t m_mouthCentreY = 0;
    std::int64_t m_mouthInnerSquared = 0;
    std::int64_t m_mouthOuterSquared = 0;
    std::int64_t m_capSquared = 0;
    std::int64_t m_mouthEndX = 0;
    std::int64_t m_mouthEndY = 0;
    std::int64_t m_capX = 0;
    std::int64_t m_capY = 0;
};

// How many of a pixel's samples fell on each kind of paint.
struct Coverage {
    int clear = 0;
    int ink = 0;
    int shade = 0;
    int face = 0;
};

// Samples each pixel on a regular 16 by 16 grid and returns the counts row by row from the top.
// The work grows with the square of the size: 256 pixels a side take about 16.8 million samples.
std::vector<Coverage> coverageGrid(int size)
{
    const Face face{size};
    std::vector<Coverage> grid(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Coverage& cell = grid[static_cast<std::size_t>(py * size + px)];
            for (int sy = 0; sy < samplesPerAxis; ++sy) {
                // The odd factor puts samples at the middle of their steps. At size 16 they run
                // from 1024 to 523264 in a picture 524288 wide, so none falls on an edge or on the
                // centre line.
                const std::int64_t y = (std::int64_t{2} * (py * samplesPerAxis + sy) + 1) * designSize;
                for (int sx = 0; sx < samplesPerAxis; ++sx) {
                    const std::int64_t x = (std::int64_t{2} * (px * samplesPerAxis + sx) + 1) * designSize;
                    switch (face.paintAt(x, y)) {
                    case Paint::clear: ++cell.clear; break;
                    case Paint::ink: ++cell.ink; break;
                    case Paint::shade: ++cell.shade; break;
                    case Paint::face: ++cell.face; break;
                    }
                }
            }
        }
    }
    return grid;
}

// A 16-colour picture, top row first; transparent pixels keep colour index 0.
struct IndexedImage {
    int size = 0;
    // One palette index for each pixel, not yet packed two to a byte.
    std::vector<std::uint8_t> colour;
    // 1 where the background shows through, 0 where the pixel is painted.
    std::vector<std::uint8_t> transparent;
};

// Gives each pixel a single colour with no blending, since the icon has just 16 colours and a
// one-bit mask.
IndexedImage drawIndexed(int size)
{
    const std::vector<Coverage> grid = coverageGrid(size);
    IndexedImage image{size, std::vector<std::uint8_t>(grid.size(), blackIndex), std::vector<std::uint8_t>(grid.size(), 0)};
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Coverage& cell = grid[i];
        // Transparent only when more than half of the samples are clear; a pixel with exactly 128
        // clear is painted.
        if (cell.clear * 2 > samplesPerPixel) {
            image.transparent[i] = 1;
        } else if (cell.ink * 2 >= samplesPerPixel - cell.clear) {
            // Measured against the painted samples alone: with 56 clear, 200 are painted and 100
            // of ink are enough.
            image.colour[i] = blackIndex;
        } else if (cell.shade * 2 >= samplesPerPixel - cell.clear) {
            image.colour[i] = darkYellowIndex;
        } else {
            // Also the fallback when nothing reaches half: 90 ink, 90 shade and 76 face still give
            // yellow.
            image.colour[i] = yellowIndex;
        }
    }
    return image;
}

// RGBA rows, top row first, straight (not premultiplied) alpha.
struct RgbaImage {
    int size = 0;
    Bytes pixels;
};

// Looks each index up in the palette. Painted pixels become fully opaque, and transparent ones
// keep the four zero bytes they were created with.
RgbaImage toRgba(const IndexedImage& image)
{
    RgbaImage result{image.size, Bytes(image.colour.size() * 4, 0)};
    for (std::size_t i = 0; i < image.colour.size(); ++i) {
        if (image.transparent[i] != 0) {
            continue;
        }
        const Rgb& rgb = windowsPalette[image.colour[i]];
        result.pixels[i * 4] = rgb.red;
        result.pixels[i * 4 + 1] = rgb.green;
        result.pixels[i * 4 + 2] = rgb.blue;
        result.pixels[i * 4 + 3] = 255;
    }
    return result;
}

// full * part / whole, rounded to nearest.
std::uint8_t share(int full, int part, int whole)
{
    // Adding half of the divisor before dividing rounds to nearest, with ties going up: share(255,
    // 128, 256) is 65536 / 512 = 128, from 127.5. It needs a whole above 0 and values that are not
    // negative.
    return static_cast<std::uint8_t>((full * part * 2 + whole) / (whole * 2));
}

// Draws with antialiased edges: coverage inside the disc mixes the colour, and coverage of the
// disc itself becomes alpha.
RgbaImage drawSmooth(int size)
{
    const std::vector<Coverage> grid = coverageGrid(size);
    RgbaImage result{size, Bytes(grid.size() * 4, 0)};
    const Rgb& yellow = windowsPalette[yellowIndex];
    const Rgb& darkYellow = windowsPalette[darkYellowIndex];
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Coverage& cell = grid[i];
        const int painted = samplesPerPixel - cell.clear;
        // A pixel wholly outside the disc stays transparent black; going on would divide by zero
        // in mix.
        if (painted == 0) {
            continue;
        }
        // Ink is black, so it adds nothing to the colour sums.
        const auto mix = [&](int faceChannel, int shadeChannel) {
            // The average is taken over the painted samples, not all 256, because alpha is
            // straight: the clear part must dim a pixel through alpha alone. A fully painted
            // pixel, half face and half ink, gives 255 * 128 / 256, rounded to 128.
            return share(1, faceChannel * cell.face + shadeChannel * cell.shade, painted);
        };
        result.pixels[i * 4] = mix(yellow.red, darkYellow.red);
        result.pixels[i * 4 + 1] = mix(yellow.green, darkYellow.green);
        result.pixels[i * 4 + 2] = mix(yellow.blue, darkYellow.blue);
        result.pixels[i * 4 + 3] = share(255, painted, samplesPerPixel);
    }
    return result;
}

// Low byte first, as icon files want it: 0x1234 goes out as 34 12. Bits above the sixteenth are
// dropped.
void putLittle16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void putLittle32(Bytes& out, std::uint32_t value)
{
    putLittle16(out, value & 0xFFFF);
    putLittle16(out, value >> 16);
}

// High byte first, the order PNG chunks and the zlib checksum use.
void putBig32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

// Bitmap rows fill whole 32-bit words: 16 pixels take 8 bytes at 4 bits each, and 4 bytes in the
// mask, where 2 would hold them.
constexpr std::size_t paddedRowBytes(std::size_t bits) { return (bits + 31) / 32 * 4; }

// One icon image: BITMAPINFOHEADER (height doubled for the mask), palette,
// colour bitmap bottom row first, then the 1-bit transparency mask.
Bytes iconImage(const IndexedImage& image)
{
    const auto size = static_cast<std::size_t>(image.size);
    const std::size_t colourRow = paddedRowBytes(size * 4);
    const std::size_t maskRow = paddedRowBytes(size);
    Bytes out;
    // The header's own length; the reader finds the palette right after these 40 bytes.
    putLittle32(out, 40);
    putLittle32(out, static_cast<std::uint32_t>(size));
    putLittle32(out, static_cast<std::uint32_t>(size * 2));
    // One plane, then 4 bits for each pixel.
    putLittle16(out, 1);
    putLittle16(out, 4);
    putLittle32(out, 0);
    // Bytes of both bitmaps without header and palette: (16 + 4) * 32 = 640 for the 32-pixel icon.
    putLittle32(out, static_cast<std::uint32_t>((colourRow + maskRow) * size));
    putLittle32(out, 0);
    putLittle32(out, 0);
    // The number of palette entries that follow.
    putLittle32(out, 16);
    putLittle32(out, 0);
    for (const Rgb& rgb : windowsPalette) {
        // Palette entries are stored blue, green, red and a zero byte.
        out.insert(out.end(), {rgb.blue, rgb.green, rgb.red, 0});
    }
    // The test comes before the decrement, so the unsigned counter visits size - 1 down to 0 and
    // stops without wrapping.
    for (std::size_t row = size; row-- > 0;) {
        Bytes bits(colourRow, 0);
        for (std::size_t x = 0; x < size; ++x) {
            const std::uint8_t index = image.colour[row * size + x];
            // Two pixels share a byte, the left one in the high half: indices 11 and 3 make 0xB3.
            bits[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), bits.begin(), bits.end());
    }
    for (std::size_t row = size; row-- > 0;) {
        Bytes bits(maskRow, 0);
        for (std::size_t x = 0; x < size; ++x) {
            if (image.transparent[row * size + x] != 0) {
                // A set bit means transparent, with the leftmost pixel in the highest bit. The
                // colour there must stay black, because a reader combines it with the background
                // by exclusive or.
                bits[x / 8] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
            }
        }
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

// Writes the directory, one entry for each image, then the image bodies in the same order. The
// entries hold absolute offsets, so the bodies are built first and appended last.
Bytes iconFile(std::span<const IndexedImage> images)
{
    constexpr std::size_t directoryBytes = 6;
    constexpr std::size_t entryBytes = 16;
    Bytes out;
    putLittle16(out, 0);
    // Type 1 marks an icon, as opposed to a cursor.
    putLittle16(out, 1);
    putLittle16(out, static_cast<std::uint32_t>(images.size()));
    std::vector<Bytes> bodies;
    // The first body starts after the whole directory: 6 + 2 * 16 = 38 for two images. A 32-pixel
    // body takes 40 + 64 + 640 = 744 bytes, so the second starts at 782.
    std::size_t offset = directoryBytes + entryBytes * images.size();
    for (const IndexedImage& image : images) {
        bodies.push_back(iconImage(image));
        // Width and height have one byte each; a size of 256 would wrap to 0, which is how the
        // format spells 256.
        out.push_back(static_cast<std::uint8_t>(image.size));
        out.push_back(static_cast<std::uint8_t>(image.size));
        // The number of colours, then a reserved byte.
        out.push_back(16);
        out.push_back(0);
        putLittle16(out, 1);
        putLittle16(out, 4);
        putLittle32(out, static_cast<std::uint32_t>(bodies.back().size()));
        putLittle32(out, static_cast<std::uint32_t>(offset));
        offset += bodies.back().size();
    }
    for (const Bytes& body : bodies) {
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

// Computed at compile time: entry n is what the eight shift steps make of the byte n, so crc32 can
// take a byte at a time.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            // Low bit first, with the polynomial in its bit-reversed form to match.
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

// The checksum PNG asks for: it starts from all ones and is inverted at the end, so empty data
// gives 0.
std::uint32_t crc32(std::span<const std::uint8_t> data)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const std::uint8_t byte : data) {
        crc = crcTable[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

// The checksum that closes a zlib stream: a sums the bytes and b sums the values of a. Empty data
// gives 1, and the single byte 97 gives 0x00620062.
std::uint32_t adler32(std::span<const std::uint8_t> data)
{
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        // Reduced at each step, so neither sum can overflow.
        a = (a + byte) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

// Collects a Deflate bit stream, filling each byte from its lowest bit. Numbers go through bits()
// and Huffman codes through code(), as the format orders them oppositely.
class BitWriter {
public:
    void bits(std::uint32_t value, int count)
    {
        // Lowest bit first: the value 1 in two bits goes out as 1, then 0.
        for (int i = 0; i < count; ++i) {
            bit((value >> i) & 1U);
        }
    }

    // Huffman codes go out most significant bit first.
    void code(std::uint32_t value, int count)
    {
        // The value 6 in three bits goes out as 1, 1, 0.
        for (int i = count - 1; i >= 0; --i) {
            bit((value >> i) & 1U);
        }
    }

    // Must be the last call: it hands the buffer over by moving it. A byte begun but not filled
    // goes out with zeros in its upper bits.
    Bytes finish()
    {
        if (m_used != 0) {
            m_out.push_back(m_pending);
        }
        return std::move(m_out);
    }

private:
    void bit(std::uint32_t value)
    {
        // Takes a value of 0 or 1 only; a larger one would spill into the bits after it.
        m_pending = static_cast<std::uint8_t>(m_pending | (value << m_used));
        if (++m_used == 8) {
            m_out.push_back(m_pending);
            m_pending = 0;
            m_used = 0;
        }
    }

    Bytes m_out;
    std::uint8_t m_pending = 0;
    int m_used = 0;
};

// Entry i is the shortest match length that symbol 257 + i stands for; lengthExtra tells how many
// further bits pick the exact one. Length 20 is symbol 269 (base 19) with the value 1 in two extra
// bits.
constexpr std::array<std::uint16_t, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances: 6 is code 4 (base 5) with the value 1 in one extra bit.
constexpr std::array<std::uint16_t, 30> distanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                     33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Writes a literal byte (0 to 255), the end of the block (256) or a length symbol (257 and up) in
// the code lengths Deflate fixes in advance, so that the stream carries no code table.
void fixedSymbol(BitWriter& out, int symbol)
{
    if (symbol < 144) {
        out.code(static_cast<std::uint32_t>(0x30 + symbol), 8);
    } else if (symbol < 256) {
        out.code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
    } else if (symbol < 280) {
        out.code(static_cast<std::uint32_t>(symbol - 256), 7);
    } else {
        out.code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
    }
}

// Writes a copy instruction: length symbol, its extra bits, distance code, its extra bits, in the
// order a decoder reads them. Needs a length of 3 to 258 and a distance of 1 to 32768; smaller
// values would run the searches below off the front of the tables.
void fixedMatch(BitWriter& out, int length, int distance)
{
    int lengthCode = 28;
    // Searching from the top finds the largest base that fits, so 258 gets its own code and not
    // the one for 227 with 31 added.
    while (lengthBase[static_cast<std::size_t>(lengthCode)] > length) {
        --lengthCode;
    }
    const auto lc = static_cast<std::size_t>(lengthCode);
    fixedSymbol(out, 257 + lengthCode);
    out.bits(static_cast<std::uint32_t>(length - lengthBase[lc]), lengthExtra[lc]);
    int distanceCode = 29;
    while (distanceBase[static_cast<std::size_t>(distanceCode)] > distance) {
        --distanceCode;
    }
    const auto dc = static_cast<std::size_t>(distanceCode);
    // With fixed codes a distance code is a plain five-bit number, still highest bit first.
    out.code(static_cast<std::uint32_t>(distanceCode), 5);
    out.bits(static_cast<std::uint32_t>(distance - distanceBase[dc]), distanceExtra[dc]);
}

// One final fixed-Huffman block with greedy LZ77 matching along hash chains.
Bytes deflateFixed(std::span<const std::uint8_t> data)
{
    // The window and both match lengths are limits of the Deflate format.
    constexpr int window = 32768;
    constexpr int minMatch = 3;
    constexpr int maxMatch = 258;
    // A bound on the search, not part of the format: more candidates may shrink the output but
    // take longer, and change the bytes produced.
    constexpr int maxChain = 128;
    constexpr std::size_t hashSize = 1U << 15;

    const auto length = static_cast<int>(data.size());
    // Reads three bytes, so callers check that pos + 3 does not pass the end.
    const auto hashAt = [&](int pos) {
        const auto p = static_cast<std::size_t>(pos);
        return ((std::size_t{data[p]} << 10) ^ (std::size_t{data[p + 1]} << 5) ^ data[p + 2]) & (hashSize - 1);
    };
    // head holds the latest position for each hash, and previous links a position to the one
    // before it with the same hash; -1 ends a chain.
    std::vector<int> head(hashSize, -1);
    std::vector<int> previous(data.size(), -1);
    const auto insert = [&](int pos) {
        if (pos + minMatch <= length) {
            const std::size_t h = hashAt(pos);
            previous[static_cast<std::size_t>(pos)] = head[h];
            head[h] = pos;
        }
    };

    BitWriter out;
    // The block header: the final-block flag, then type 1 in two bits for the fixed codes.
    out.bits(1, 1);
    out.bits(1, 2);
    int pos = 0;
    while (pos < length) {
        int bestLength = 0;
        int bestDistance = 0;
        if (pos + minMatch <= length) {
            int candidate = head[hashAt(pos)];
            const int longest = std::min(maxMatch, length - pos);
            // Walks from the newest position to older ones, so the first one outside the window
            // ends the search.
            for (int chain = 0; candidate >= 0 && pos - candidate <= window && chain < maxChain; ++chain) {
                int matched = 0;
                // The bytes are compared because different triples can share a hash. The candidate
                // may run past pos, which is how runs are packed: "aaaa" becomes one literal and a
                // copy of length 3 at distance 1.
                while (matched < longest && data[static_cast<std::size_t>(candidate + matched)] ==
                                                data[static_cast<std::size_t>(pos + matched)]) {
                    ++matched;
                }
                // Only a longer match replaces the best, so among equals the nearest is kept.
                if (matched > bestLength) {
                    bestLength = matched;
                    bestDistance = pos - candidate;
                    if (matched == longest) {
                        break;
                    }
                }
                candidate = previous[static_cast<std::size_t>(candidate)];
            }
        }
        if (bestLength >= minMatch) {
            fixedMatch(out, bestLength, bestDistance);
            // Positions inside the match are entered too, so that later matches can start there.
            for (int i = 0; i < bestLength; ++i) {
                insert(pos + i);
            }
            pos += bestLength;
        } else {
            fixedSymbol(out, data[static_cast<std::size_t>(pos)]);
            insert(pos);
            ++pos;
        }
    }
    // The end-of-block symbol is needed even for empty data.
    fixedSymbol(out, 256);
    return out.finish();
}

// Writes length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data but not the length, hence typeStart. The type must be four characters.
void putChunk(Bytes& out, std::string_view type, std::span<const std::uint8_t> data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(std::span{out}.subspan(typeStart)));
}

// Wraps square RGBA rows as a PNG: filtered rows are compressed into a zlib stream, which becomes
// a single IDAT chunk between the header and the end chunk.
Bytes pngFile(const RgbaImage& image)
{
    const auto size = static_cast<std::size_t>(image.size);
    const std::size_t stride = size * 4;
    Bytes raw;
    raw.reserve((stride + 1) * size);
    for (std::size_t row = 0; row < size; ++row) {
        // Each row starts with its filter type; 0 means the bytes are stored as they are.
        raw.push_back(0);
        const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(row * stride);
        raw.insert(raw.end(), start, start + static_cast<std::ptrdiff_t>(stride));
    }

    // The zlib header: Deflate with a 32 KB window, the second byte making the pair a multiple of
    // 31 (0x7801 = 31 * 991).
    Bytes zlib{0x78, 0x01};
    const Bytes deflated = deflateFixed(raw);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    // Taken over the uncompressed rows, which a decoder checks after unpacking.
    putBig32(zlib, adler32(raw));

    Bytes header;
    putBig32(header, static_cast<std::uint32_t>(size));
    putBig32(header, static_cast<std::uint32_t>(size));
    // 8 bits a channel, colour type 6 for RGBA, then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", {});
    return out;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file{path, std::ios::binary | std::ios::trunc};
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, so that a failure to flush the last bytes is caught along with a
    // failed open or write.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Sizes drawn with antialiasing; being neither 16 nor 32, they use the smooth design.
constexpr std::array<int, 4> smoothSizes{48, 64, 128, 256};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_smiley OUTPUT_DIR\n";
        return EXIT_FAILURE;
    }
    try {
        const std::filesystem::path outputDir{argv[1]};
        // An existing directory is not an error here.
        std::filesystem::create_directories(outputDir);

        // Drawn once and used twice, for the icon and for the PNG files, so both show the same
        // pixels.
        const std::array<IndexedImage, 2> iconImages{drawIndexed(32), drawIndexed(16)};
        writeFile(outputDir / "smiley.ico", iconFile(iconImages));
        for (const IndexedImage& image : iconImages) {
            writeFile(outputDir / ("smiley-" + std::to_string(image.size) + ".png"), pngFile(toRgba(image)));
        }
        for (const int size : smoothSizes) {
            writeFile(outputDir / ("smiley-" + std::to_string(size) + ".png"), pngFile(drawSmooth(size)));
        }
    } catch (const std::exception& error) {
        std::cerr << "make_smiley: " << error.what() << '\n';
        // The first failure ends the run; files written before it stay in place.
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

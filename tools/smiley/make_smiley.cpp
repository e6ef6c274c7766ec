// Draws the game's smiley icon from circles and ellipses and writes it as PNG
// files for an icon theme (libpng) and as a Windows icon of the 32 and 16 pixel
// images in 16 colours (icotool).
//
// All geometry is integer arithmetic on sample points, so every build on every
// machine draws the same pixels; the committed icons are checked against it.

#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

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
    std::int64_t mouthWidth;
    // Direction from the mouth's centre to either end of the smile (x mirrored).
    std::int64_t mouthEndX;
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
constexpr int samplesPerPixel = samplesPerAxis * samplesPerAxis;

std::int64_t isqrt(std::int64_t value)
{
    std::int64_t low = 0;
    std::int64_t high = 3037000499; // floor(sqrt(INT64_MAX))
    while (low < high) {
        const std::int64_t mid = low + (high - low + 1) / 2;
        if (mid * mid <= value) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

constexpr std::int64_t square(std::int64_t value)
{
    return value * value;
}

enum class Paint : std::uint8_t { clear, ink, shade, face };

// The design scaled for one picture size. Sample s along an axis sits at
// (2s+1) * designSize and a design length scales by 2 * size * samplesPerAxis,
// so every quantity is an integer and the face is exactly mirror-symmetric.
class Face {
public:
    explicit Face(int size)
    {
        const std::int64_t perDesignUnit = std::int64_t{2} * size * samplesPerAxis;
        const auto scaled = [&](std::int64_t designLength) { return designLength * perDesignUnit; };

        const Design& d = designFor(size);
        m_centre = scaled(designCentre);
        m_outerSquared = square(scaled(d.discRadius));
        m_innerSquared = square(scaled(d.discRadius) - scaled(d.rimWidth));
        m_shadeOffset = scaled(d.shadeOffset);
        m_eyeOffsetX = scaled(d.eyeOffsetX);
        m_eyeCentreY = scaled(d.eyeCentreY);
        m_eyeNumeratorSquared = square(d.eyeTallNumerator);
        m_eyeDenominatorSquared = square(d.eyeTallDenominator);
        m_eyeLimit = square(scaled(d.eyeRadiusX)) * m_eyeNumeratorSquared;
        m_mouthCentreY = scaled(d.mouthCentreY);
        const std::int64_t mouthRadius = scaled(d.mouthRadius);
        const std::int64_t halfWidth = scaled(d.mouthWidth) / 2;
        m_mouthInnerSquared = square(mouthRadius - halfWidth);
        m_mouthOuterSquared = square(mouthRadius + halfWidth);
        m_capSquared = square(halfWidth);
        m_mouthEndX = d.mouthEndX;
        m_mouthEndY = d.mouthEndY;
        const std::int64_t endLengthSquared = square(d.mouthEndX) + square(d.mouthEndY);
        m_capX = isqrt(square(mouthRadius) / endLengthSquared * square(d.mouthEndX));
        m_capY = isqrt(square(mouthRadius) / endLengthSquared * square(d.mouthEndY));
    }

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
        if (m_shadeOffset != 0 && square(dx + m_shadeOffset) + square(y - m_centre + m_shadeOffset) > m_innerSquared) {
            return Paint::shade;
        }
        return Paint::face;
    }

private:
    bool inEye(std::int64_t dx, std::int64_t y) const
    {
        const std::int64_t ex = (dx < 0 ? -dx : dx) - m_eyeOffsetX;
        const std::int64_t ey = y - m_eyeCentreY;
        return square(ex) * m_eyeNumeratorSquared + square(ey) * m_eyeDenominatorSquared <= m_eyeLimit;
    }

    bool inMouth(std::int64_t dx, std::int64_t y) const
    {
        const std::int64_t mx = dx < 0 ? -dx : dx;
        const std::int64_t my = y - m_mouthCentreY;
        const std::int64_t distanceSquared = square(mx) + square(my);
        const bool withinEnds = my > 0 && mx * m_mouthEndY <= my * m_mouthEndX;
        if (withinEnds && distanceSquared >= m_mouthInnerSquared && distanceSquared <= m_mouthOuterSquared) {
            return true;
        }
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

struct Coverage {
    int clear = 0;
    int ink = 0;
    int shade = 0;
    int face = 0;
};

std::vector<Coverage> coverageGrid(int size)
{
    const Face face{size};
    std::vector<Coverage> grid(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Coverage& cell =
                grid[static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)];
            for (int sy = 0; sy < samplesPerAxis; ++sy) {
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
    std::vector<std::uint8_t> colour;
    std::vector<std::uint8_t> transparent;
};

IndexedImage drawIndexed(int size)
{
    const std::vector<Coverage> grid = coverageGrid(size);
    IndexedImage image{size, std::vector<std::uint8_t>(grid.size(), blackIndex),
                       std::vector<std::uint8_t>(grid.size(), 0)};
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Coverage& cell = grid[i];
        if (cell.clear * 2 > samplesPerPixel) {
            image.transparent[i] = 1;
        } else if (cell.ink * 2 >= samplesPerPixel - cell.clear) {
            image.colour[i] = blackIndex;
        } else if (cell.shade * 2 >= samplesPerPixel - cell.clear) {
            image.colour[i] = darkYellowIndex;
        } else {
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
    return static_cast<std::uint8_t>((full * part * 2 + whole) / (whole * 2));
}

RgbaImage drawSmooth(int size)
{
    const std::vector<Coverage> grid = coverageGrid(size);
    RgbaImage result{size, Bytes(grid.size() * 4, 0)};
    const Rgb& yellow = windowsPalette[yellowIndex];
    const Rgb& darkYellow = windowsPalette[darkYellowIndex];
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const Coverage& cell = grid[i];
        const int painted = samplesPerPixel - cell.clear;
        if (painted == 0) {
            continue;
        }
        // Ink is black, so it adds nothing to the colour sums.
        const auto mix = [&](int faceChannel, int shadeChannel) {
            return share(1, faceChannel * cell.face + shadeChannel * cell.shade, painted);
        };
        result.pixels[i * 4] = mix(yellow.red, darkYellow.red);
        result.pixels[i * 4 + 1] = mix(yellow.green, darkYellow.green);
        result.pixels[i * 4 + 2] = mix(yellow.blue, darkYellow.blue);
        result.pixels[i * 4 + 3] = share(255, painted, samplesPerPixel);
    }
    return result;
}

// 8-bit RGBA through libpng's simplified interface.
void writePng(const std::filesystem::path& path, const RgbaImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.size);
    png.height = static_cast<png_uint_32>(image.size);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + png.message);
    }
}

// icotool packs the 16-colour images into one icon, at 4 bits a pixel.
void writeIcon(const std::filesystem::path& icon, std::span<const std::filesystem::path> pngs)
{
    std::vector<std::string> arguments{"icotool", "--create", "--bit-depth=4", "--output=" + icon.string()};
    for (const std::filesystem::path& png : pngs) {
        arguments.push_back(png.string());
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "icotool", nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot run icotool (from icoutils)");
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("icotool failed to write " + icon.string());
    }
}

constexpr std::array<int, 6> smoothSizes{48, 64, 128, 192, 256, 512};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_smiley OUTPUT_DIR\n";
        return EXIT_FAILURE;
    }
    try {
        const std::filesystem::path outputDir{argv[1]};
        std::filesystem::create_directories(outputDir);

        const auto pngPath = [&](int size) { return outputDir / ("smiley-" + std::to_string(size) + ".png"); };
        const std::array<int, 2> iconSizes{32, 16};
        std::vector<std::filesystem::path> iconPngs;
        for (const int size : iconSizes) {
            iconPngs.push_back(pngPath(size));
            writePng(iconPngs.back(), toRgba(drawIndexed(size)));
        }
        writeIcon(outputDir / "smiley.ico", iconPngs);
        for (const int size : smoothSizes) {
            writePng(pngPath(size), drawSmooth(size));
        }
    } catch (const std::exception& error) {
        std::cerr << "make_smiley: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

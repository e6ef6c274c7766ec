// Reads the committed smiley icons through decoders that share no code with
// the generator's writers: stb_image for the PNG files, icotool for the icon.

#include <stb_image.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Set by ctest: the folder of the icons under test.
std::filesystem::path iconDir()
{
    const char* dir = std::getenv("SMILEY_ICON_DIR");
    if (dir == nullptr) {
        throw std::runtime_error("SMILEY_ICON_DIR must name the folder of the icons");
    }
    return dir;
}

// Four single bytes in the order stb_image writes them, so readPng can copy decoded data straight
// over an array of these. Reordering or widening a field would break that copy.
struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

constexpr Rgba yellow{255, 255, 0, 255};
constexpr Rgba darkYellow{128, 128, 0, 255};

struct Picture {
    int size = 0;
    std::vector<Rgba> pixels;
    // Rows follow each other from the top, so in a 16-pixel picture (3, 2) is pixel 2 * 16 + 3 =
    // 35. Both x and y must lie in 0 to size - 1.
    const Rgba& at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)];
    }
};

Picture readPng(const std::filesystem::path& path)
{
    int width = 0;
    int height = 0;
    int stored = 0;
    // The 4 asks for four channels whatever the file holds; the file's own count goes to stored
    // and is not used. The deleter also frees the data when the check for a square throws.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data{
        stbi_load(path.c_str(), &width, &height, &stored, 4), &stbi_image_free};
    if (!data) {
        throw std::runtime_error(path.string() + ": " + stbi_failure_reason());
    }
    if (width != height) {
        throw std::runtime_error(path.string() + " is not square");
    }
    Picture picture{width, std::vector<Rgba>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    std::copy_n(data.get(), picture.pixels.size() * 4, reinterpret_cast<std::uint8_t*>(picture.pixels.data()));
    return picture;
}

// Returns what the command writes to standard output. A shell reads the command, which is why
// readIcon puts its paths in single quotes.
std::string run(const std::string& command)
{
    const std::unique_ptr<FILE, decltype(&pclose)> pipe{popen(command.c_str(), "r"), &pclose};
    if (!pipe) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    std::array<char, 256> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), read);
    }
    return output;
}

// The images of the icon as icotool lists them, and each one's pixels as it
// extracts them.
struct Icon {
    std::string listing;
    std::vector<Picture> images;
};

Icon readIcon(const std::filesystem::path& path)
{
    // The process id keeps test processes that run at the same time out of each other's folder. A
    // folder left under the same id is removed first, since each file found there is read as an
    // image.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("smiley-icon-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    Icon icon{run("icotool --list '" + path.string() + "'"), {}};
    run("icotool --extract --output='" + out.string() + "' '" + path.string() + "'");
    std::vector<std::filesystem::path> extracted;
    for (const auto& entry : std::filesystem::directory_iterator{out}) {
        extracted.push_back(entry.path());
    }
    // icotool names them smiley_INDEX_SIZExSIZExDEPTH.png.
    std::ranges::sort(extracted);
    // Directory order is unspecified; after the sort index 1 comes before 2, which the tests need
    // to find the 32-pixel image first.
    for (const std::filesystem::path& image : extracted) {
        icon.images.push_back(readPng(image));
    }
    std::filesystem::remove_all(out);
    return icon;
}

// Allows for near-black: (63, 63, 63) is ink, but darkYellow with its 128s is not, nor is a pixel
// that is partly transparent.
bool isInk(const Rgba& pixel)
{
    return pixel.alpha == 255 && pixel.red < 64 && pixel.green < 64 && pixel.blue < 64;
}

// What every size of the face must show, whatever its colour depth.
void expectSmiley(const Picture& picture, std::string_view name)
{
    SCOPED_TRACE(name);
    const int n = picture.size;
    const int mid = n / 2;
    // The sizes are even, so the centre is four pixels: 7 and 8 each way at size 16.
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
        // The centre ends the walk, so it cannot leave the picture. A face with nothing opaque on
        // the way returns the centre pixel, which should be yellow and so fails as ink.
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
    // Starting values that fail the last two checks if no mouth is found: neither n < mid - n / 8
    // nor n < -1 holds.
    int mouthLeft = n;
    int mouthEndY = n;
    int mouthMiddleY = -1;
    // Seven tenths of the half width, 11.2 pixels at size 32, keeps the black rim out of the
    // count.
    const double limit = 0.7 * n / 2;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's middle: at size 16 columns 7 and 8 give -0.5 and 0.5, so
            // none falls on the axis.
            const double dx = x + 0.5 - n / 2.0;
            const double dy = y + 0.5 - n / 2.0;
            if (!isInk(picture.at(x, y)) || dx * dx + dy * dy > limit * limit) {
                continue;
            }
            if (dy < 0) {
                ++(dx < 0 ? leftEye : rightEye);
            } else {
                if (x < mouthLeft || (x == mouthLeft && y < mouthEndY)) {
                    mouthLeft = x;
                    mouthEndY = y;
                }
                if (x == mid) {
                    mouthMiddleY = std::max(mouthMiddleY, y);
                }
            }
            // Column 3 pairs with 12 at size 16. Since both halves must match, measuring the
            // mouth's left corner is enough.
            EXPECT_TRUE(isInk(picture.at(n - 1 - x, y))) << "black is not mirrored at " << x << "," << y;
        }
    }
    EXPECT_GE(leftEye, 2);
    EXPECT_EQ(leftEye, rightEye);
    // At size 32 the bound is 16 - 4 = 12, so the mouth must reach column 11 or further left.
    EXPECT_LT(mouthLeft, mid - n / 8) << "the mouth is too narrow";
    // y grows downwards, so the smaller value is the higher pixel.
    EXPECT_LT(mouthEndY, mouthMiddleY) << "the corners of the mouth do not turn up";
}

class SmileyIcon : public ::testing::Test {
protected:
    void SetUp() override { m_icon = readIcon(iconDir() / "smiley.ico"); }
    Icon m_icon;
};

TEST_F(SmileyIcon, HoldsA32ThenA16ImageInSixteenColours)
{
    EXPECT_EQ(m_icon.listing, "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16\n"
                              "--icon --index=2 --width=16 --height=16 --bit-depth=4 --palette-size=16\n");
    ASSERT_EQ(m_icon.images.size(), 2U);
    EXPECT_EQ(m_icon.images[0].size, 32);
    EXPECT_EQ(m_icon.images[1].size, 16);
}

TEST_F(SmileyIcon, ShowsAFaceOnATransparentBackground)
{
    for (const Picture& image : m_icon.images) {
        expectSmiley(image, "icon " + std::to_string(image.size));
        for (const Rgba& pixel : image.pixels) {
            EXPECT_TRUE(pixel.alpha == 0 || pixel.alpha == 255) << "a 16-colour icon has no partial transparency";
        }
    }
}

TEST_F(SmileyIcon, SmallImageShadesWithDarkYellow)
{
    ASSERT_EQ(m_icon.images.size(), 2U);
    const Picture& small = m_icon.images[1];
    int shaded = 0;
    for (int y = 1; y < small.size - 1; ++y) {
        for (int x = 1; x < small.size - 1; ++x) {
            shaded += small.at(x, y) == darkYellow ? 1 : 0;
        }
    }
    EXPECT_GT(shaded, 0);
}

TEST_F(SmileyIcon, ThemePngsMatchTheIconImages)
{
    for (const Picture& image : m_icon.images) {
        const std::string name = "smiley-" + std::to_string(image.size) + ".png";
        const Picture png = readPng(iconDir() / name);
        ASSERT_EQ(png.size, image.size) << name;
        // Exact in all four channels, so even the colour under transparent pixels must agree.
        EXPECT_EQ(png.pixels, image.pixels) << name;
    }
}

TEST(SmileyThemePngs, LargerSizesShowTheFace)
{
    // The icon holds none of these sizes, so the face's shape is checked in place of equal pixels.
    for (const int size : {48, 64, 128, 192, 256, 512}) {
        const std::string name = "smiley-" + std::to_string(size) + ".png";
        const Picture png = readPng(iconDir() / name);
        ASSERT_EQ(png.size, size) << name;
        expectSmiley(png, name);
    }
}

} // namespace

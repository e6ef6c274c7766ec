// Reads the committed About window photograph through stb_image, a decoder
// that shares no code with the generator's writer.

#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The photograph named by the GRIMACE_BMP environment variable is loaded afresh for each test and
// measured against fixed thresholds. The fixture keeps both the raw bytes, for the file signature,
// and the decoded pixels, for colour and brightness. The tests then check the format, the number
// of colours, the share of skin tones in the centre and the difference between the two halves of
// the face.
constexpr int expectedWidth = 153;
constexpr int expectedHeight = 115;

struct Pixel {
    int red = 0;
    int green = 0;
    int blue = 0;
};

class GrimacePhoto : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can rely on decoded
    // pixels of the expected size.
    void SetUp() override
    {
        const char* path = std::getenv("GRIMACE_BMP");
        ASSERT_NE(path, nullptr) << "GRIMACE_BMP must name the photograph";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << "cannot open " << path;
        m_bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        const int length = static_cast<int>(m_bytes.size());
        ASSERT_NE(stbi_info_from_memory(m_bytes.data(), length, &m_width, &m_height, &m_channels), 0)
            << stbi_failure_reason();
        // The last argument forces three channels in the buffer, while m_channels still receives
        // the number stored in the file.
        m_pixels.reset(stbi_load_from_memory(m_bytes.data(), length, &m_width, &m_height, &m_channels, 3));
        ASSERT_TRUE(m_pixels) << stbi_failure_reason();
        ASSERT_EQ(m_width, expectedWidth);
        ASSERT_EQ(m_height, expectedHeight);
    }

    Pixel pixel(int x, int y) const
    {
        // Rows are expectedWidth pixels long, which holds because SetUp checked the size. Pixel
        // (2, 1) starts at byte (153 + 2) * 3 = 465.
        const stbi_uc* at = m_pixels.get() + (static_cast<std::size_t>(y) * expectedWidth + x) * 3;
        return {at[0], at[1], at[2]};
    }

    // Mean brightness of a square on a scale of 0 to 255, as the three weights add up to 1. The
    // square must lie inside the picture.
    double blockLuminance(int left, int top, int size) const
    {
        double sum = 0.0;
        for (int y = top; y < top + size; ++y) {
            for (int x = left; x < left + size; ++x) {
                const Pixel p = pixel(x, y);
                sum += 0.3 * p.red + 0.59 * p.green + 0.11 * p.blue;
            }
        }
        return sum / (size * size);
    }

    std::vector<stbi_uc> m_bytes;
    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> m_pixels{nullptr, &stbi_image_free};
};

TEST_F(GrimacePhoto, IsA24BitBitmap)
{
    // The form's picture is a Windows bitmap: "BM", three colour channels, no alpha.
    EXPECT_EQ(m_bytes[0], 'B');
    EXPECT_EQ(m_bytes[1], 'M');
    EXPECT_EQ(m_channels, 3);
}

TEST_F(GrimacePhoto, HasTheTonalRichnessOfAPhotograph)
{
    std::set<std::uint32_t> colours;
    for (int y = 0; y < expectedHeight; ++y) {
        for (int x = 0; x < expectedWidth; ++x) {
            const Pixel p = pixel(x, y);
            colours.insert(static_cast<std::uint32_t>(p.red << 16 | p.green << 8 | p.blue));
        }
    }
    EXPECT_GT(colours.size(), 2000U);
}

TEST_F(GrimacePhoto, CentreIsMostlySkin)
{
    int skin = 0;
    int total = 0;
    // This window holds 53 * 50 = 2650 pixels, so more than 1590 of them must pass as skin.
    for (int y = 35; y < 85; ++y) {
        for (int x = 50; x < 103; ++x) {
            const Pixel p = pixel(x, y);
            const int high = std::max({p.red, p.green, p.blue});
            const int low = std::min({p.red, p.green, p.blue});
            // Warm hues between red and yellow, neither grey nor near black.
            const bool warm = p.red == high && p.blue == low && p.green > p.blue;
            // Red 200, green 140, blue 100 gives 60 * 40 / 100 = 24 degrees, which passes. The -1
            // marks a pixel that isn't warm.
            const double hue = warm && high > low ? 60.0 * (p.green - p.blue) / (high - low) : -1.0;
            if (warm && high > 60 && high - low > 25 && hue >= 5.0 && hue <= 50.0) {
                ++skin;
            }
            ++total;
        }
    }
    EXPECT_GT(skin, total * 6 / 10) << skin << " of " << total;
}

TEST_F(GrimacePhoto, GrimaceIsLopsided)
{
    // Only the middle of the frame, where the face is, and in blocks, which
    // keeps the backdrop's gradient and the film grain out of the comparison.
    constexpr int block = 5;
    constexpr int firstColumn = 36;
    double difference = 0.0;
    int blocks = 0;
    for (int top = 10; top + block <= expectedHeight - 10; top += block) {
        for (int left = firstColumn; left + block <= expectedWidth / 2; left += block) {
            // The block at columns 36 to 40 is paired with the one at 112 to 116, its mirror image
            // about the picture's middle.
            const int mirrored = expectedWidth - left - block;
            difference += std::abs(blockLuminance(left, top, block) - blockLuminance(mirrored, top, block));
            ++blocks;
        }
    }
    EXPECT_GT(difference / blocks, 12.0);
}

} // namespace

// Reads the committed About window photograph with a parser of its own, so a
// fault in the generator's writer cannot hide itself.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int expectedWidth = 153;
constexpr int expectedHeight = 115;
// The 14-byte file header and the 40-byte info header; the pixels follow at once, with no palette
// between.
constexpr std::size_t headerBytes = 14 + 40;
// Rows are padded to a multiple of four bytes: 153 * 3 = 459 becomes 460, one byte of padding.
constexpr std::size_t rowStride = (expectedWidth * 3 + 3) / 4 * 4;

struct Pixel {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Loads the whole file into memory before each test. A failed assertion in SetUp keeps the test's
// body from running.
class GrimacePhoto : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("GRIMACE_BMP");
        ASSERT_NE(path, nullptr) << "GRIMACE_BMP must name the photograph";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << "cannot open " << path;
        m_bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // The header test indexes m_bytes without a bounds check, so the headers must be there in
        // full.
        ASSERT_GE(m_bytes.size(), headerBytes);
    }

    // Low byte first, whatever the byte order of the machine; the caller keeps the offset within
    // the file.
    std::uint32_t le16(std::size_t at) const { return m_bytes[at] | (m_bytes[at + 1] << 8U); }
    std::uint32_t le32(std::size_t at) const { return le16(at) | (le16(at + 2) << 16U); }

    // Rows are stored bottom-up, so row 0 of the picture is the last in the file.
    Pixel pixel(int x, int y) const
    {
        // Pixel (0, 0) lies at 54 + 114 * 460 = 52494, the start of the last stored row.
        const std::size_t at = headerBytes + (expectedHeight - 1 - y) * rowStride + x * 3;
        // A pixel is stored blue, green, red. at() throws if the file is too short for it.
        return {m_bytes.at(at + 2), m_bytes.at(at + 1), m_bytes.at(at)};
    }

    // The mean luminance of a square block. The weights add up to 1, so the result stays between 0
    // and 255.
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

    std::vector<std::uint8_t> m_bytes;
};

TEST_F(GrimacePhoto, HeadersDescribeBottomUpUncompressed24BitPicture)
{
    EXPECT_EQ(m_bytes[0], 'B');
    EXPECT_EQ(m_bytes[1], 'M');
    EXPECT_EQ(le32(2), m_bytes.size());
    // Reads the two reserved 16-bit fields as one.
    EXPECT_EQ(le32(6), 0U);
    EXPECT_EQ(le32(10), headerBytes);

    EXPECT_EQ(le32(14), 40U);
    EXPECT_EQ(static_cast<std::int32_t>(le32(18)), expectedWidth);
    // The sign matters: a positive height means rows stored bottom-up, as pixel() assumes.
    EXPECT_EQ(static_cast<std::int32_t>(le32(22)), expectedHeight);
    EXPECT_EQ(le16(26), 1U);
    EXPECT_EQ(le16(28), 24U);
    EXPECT_EQ(le32(30), 0U);
    const std::uint32_t imageSize = le32(34);
    // The format lets an uncompressed picture give its image size as 0.
    EXPECT_TRUE(imageSize == 0 || imageSize == rowStride * expectedHeight) << imageSize;
    const std::uint32_t horizontal = le32(38);
    EXPECT_TRUE(horizontal == 2835 || horizontal == 3780) << horizontal;
    EXPECT_EQ(le32(42), horizontal);

    // An ASSERT, because the loop below indexes without a bounds check up to the last byte of the
    // file.
    ASSERT_EQ(m_bytes.size(), headerBytes + rowStride * expectedHeight);
    for (std::size_t row = 0; row < expectedHeight; ++row) {
        for (std::size_t pad = expectedWidth * 3; pad < rowStride; ++pad) {
            EXPECT_EQ(m_bytes[headerBytes + row * rowStride + pad], 0U) << "row " << row;
        }
    }
}

TEST_F(GrimacePhoto, HasTheTonalRichnessOfAPhotograph)
{
    ASSERT_EQ(m_bytes.size(), headerBytes + rowStride * expectedHeight);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < expectedHeight; ++y) {
        for (int x = 0; x < expectedWidth; ++x) {
            const Pixel p = pixel(x, y);
            // Packs the channels into separate bytes, so two pixels share a key only when their
            // colours are equal.
            colours.insert(static_cast<std::uint32_t>(p.red << 16 | p.green << 8 | p.blue));
        }
    }
    EXPECT_GT(colours.size(), 2000U);
}

TEST_F(GrimacePhoto, CentreIsMostlySkin)
{
    ASSERT_EQ(m_bytes.size(), headerBytes + rowStride * expectedHeight);
    int skin = 0;
    int total = 0;
    for (int y = 35; y < 85; ++y) {
        for (int x = 50; x < 103; ++x) {
            const Pixel p = pixel(x, y);
            const int high = std::max({p.red, p.green, p.blue});
            const int low = std::min({p.red, p.green, p.blue});
            // Warm hues between red and yellow, neither grey nor near black.
            const bool warm = p.red == high && p.blue == low && p.green > p.blue;
            // The usual hue formula for red highest and blue lowest: (200, 150, 120) gives 60 * 30
            // / 80 = 22.5 degrees. Other pixels get -1, which the range below rejects.
            const double hue = warm && high > low ? 60.0 * (p.green - p.blue) / (high - low) : -1.0;
            if (warm && high > 60 && high - low > 25 && hue >= 5.0 && hue <= 50.0) {
                ++skin;
            }
            ++total;
        }
    }
    // The region holds 50 * 53 = 2650 pixels, so more than 1590 must pass.
    EXPECT_GT(skin, total * 6 / 10) << skin << " of " << total;
}

TEST_F(GrimacePhoto, GrimaceIsLopsided)
{
    ASSERT_EQ(m_bytes.size(), headerBytes + rowStride * expectedHeight);
    // Only the middle of the frame, where the face is, and in blocks, which
    // keeps the backdrop's gradient and the film grain out of the comparison.
    constexpr int block = 5;
    constexpr int firstColumn = 36;
    double difference = 0.0;
    int blocks = 0;
    for (int top = 10; top + block <= expectedHeight - 10; top += block) {
        for (int left = firstColumn; left + block <= expectedWidth / 2; left += block) {
            // The block's reflection about the middle column: columns 36 to 40 pair with 112 to
            // 116.
            const int mirrored = expectedWidth - left - block;
            difference += std::abs(blockLuminance(left, top, block) - blockLuminance(mirrored, top, block));
            ++blocks;
        }
    }
    // The mean over 19 rows of 8 block pairs; a perfectly symmetrical picture would give 0.
    EXPECT_GT(difference / blocks, 12.0);
}

} // namespace

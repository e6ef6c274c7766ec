// Compares two pictures by their decoded pixels (stb_image), so that a
// different encoder or compression level of the same pixels still matches.
//   compare_pictures EXPECTED ACTUAL [CLOSE [FEW]]
// Every channel of every pixel must agree within CLOSE (default 0), except at
// most FEW pixels (default 0), which may differ by any amount.

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Both files are decoded to the same four-channel layout, then compared first by size and then
// pixel by pixel. A pixel's difference is the largest one among its channels. The exit status is 0
// for a match, 1 for a mismatch or a file that can't be decoded, and 2 for a wrong number of
// arguments.
struct Picture {
    int width = 0;
    int height = 0;
    // stb_image allocated the buffer, so its own function must release it.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};
};

// Asking for four channels lets a picture stored without alpha be compared with one that has it;
// stb_image fills in an opaque alpha.
constexpr int channels = 4;

Picture load(const char* path)
{
    Picture picture;
    int stored = 0;
    picture.pixels.reset(stbi_load(path, &picture.width, &picture.height, &stored, channels));
    if (!picture.pixels) {
        throw std::runtime_error(std::string{path} + ": " + stbi_failure_reason());
    }
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::cerr << "usage: compare_pictures EXPECTED ACTUAL [CLOSE [FEW]]\n";
        return 2;
    }
    const int close = argc > 3 ? std::atoi(argv[3]) : 0;
    const long few = argc > 4 ? std::atol(argv[4]) : 0;
    try {
        const Picture expected = load(argv[1]);
        const Picture actual = load(argv[2]);
        if (expected.width != actual.width || expected.height != actual.height) {
            std::cerr << argv[2] << " is " << actual.width << " x " << actual.height << ", not " << expected.width
                      << " x " << expected.height << '\n';
            return 1;
        }
        long differing = 0;
        long outliers = 0;
        int largest = 0;
        // Widened before the multiplication, so the product is formed as a long.
        const long count = static_cast<long>(expected.width) * expected.height;
        for (long pixel = 0; pixel < count; ++pixel) {
            int difference = 0;
            for (int channel = 0; channel < channels; ++channel) {
                const long at = pixel * channels + channel;
                difference = std::max(difference, std::abs(expected.pixels.get()[at] - actual.pixels.get()[at]));
            }
            // With CLOSE at 2, a pixel off by 1 counts as differing, and one off by 3 counts as an
            // outlier as well.
            differing += difference > 0 ? 1 : 0;
            outliers += difference > close ? 1 : 0;
            largest = std::max(largest, difference);
        }
        // Exactly FEW outliers still pass.
        if (outliers > few) {
            std::cerr << argv[2] << ": " << differing << " pixels differ from " << argv[1] << ", " << outliers
                      << " by more than " << close << " (at most " << largest << ")\n";
            return 1;
        }
        if (differing > 0) {
            std::cout << argv[2] << ": " << differing << " pixels within the tolerance, at most " << largest
                      << " off\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "compare_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

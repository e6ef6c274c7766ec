#pragma once

// How every run time shows a text that its face draws wider than the control
// or line it was designed for: in the largest size of its font, from the
// designed one down, at which it fits, never below a smallest size. Fonts
// that take whole pixels step by one; the web's, by half a pixel.

namespace vantrel {

struct TextFitSteps {
    double step;
    double smallest;
};

inline constexpr TextFitSteps WholePixelSteps{1.0, 2.0};
inline constexpr TextFitSteps HalfPixelSteps{0.5, 6.0};

// The size to draw in: the first from `designed` down for which `fits(size)`
// holds, or the smallest tried when none does.
template <typename Fits>
constexpr double fittedSize(double designed, TextFitSteps steps, Fits fits)
{
    double size = designed;
    while (size > steps.smallest && !fits(size))
        size -= steps.step;
    return size;
}

namespace text_fit_checks {
static_assert(fittedSize(13.0, WholePixelSteps, [](double size) { return size <= 9.0; }) == 9.0);
static_assert(fittedSize(13.0, WholePixelSteps, [](double) { return false; }) == 2.0);
static_assert(fittedSize(1.0, WholePixelSteps, [](double) { return false; }) == 1.0);
static_assert(fittedSize(8.0, HalfPixelSteps, [](double size) { return size < 7.0; }) == 6.5);
} // namespace text_fit_checks

} // namespace vantrel

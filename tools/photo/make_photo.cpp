// Renders the grimacing face shown in the About window and writes it as an
// uncompressed 24-bit BMP (stb_image_write). Everything is computed per sample from analytic
// shapes, a height field for the skin and hashed value noise, so the output
// depends on nothing but this file.

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The picture is rendered sample by sample: renderImage averages a grid of renderSample calls for
// each pixel, then applies vignette, tone curve and grain, and main writes the bytes. A sample is
// turned into face coordinates and painted from back to front: backdrop, clothes, neck, then ears
// or face, and hair last. The face is a height field, from which normals, cast shadows and
// cavities are worked out before features are laid over it. Colours stay linear until
// encodeChannel. The light and the wisps are computed once before main and only read afterwards.
constexpr int imageWidth = 153;
constexpr int imageHeight = 115;
// Sixteen samples a pixel, at offsets 0.125, 0.375, 0.625 and 0.875 on each axis. They smooth the
// edges; the rendering time grows with the square of this number.
constexpr int samplesPerAxis = 4;

constexpr double pi = std::numbers::pi;

// Where the face sits in the frame, in pixels, and how far the head leans.
constexpr double faceCentreX = 77.0;
constexpr double faceCentreY = 56.0;
// Pixels per face unit. The head's greatest half width of 0.76 therefore comes to about 39 pixels.
constexpr double faceScale = 51.0;
// In radians, about 7.4 degrees. renderSample and makeLighting must turn by the same angle in the
// same sense, or the light would no longer come from where the picture has it.
constexpr double headTilt = 0.13;

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator*(Vec3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
// Multiplies channel by channel, which is how a surface colour filters a light colour. The scalar
// product is dot.
constexpr Vec3 operator*(Vec3 a, Vec3 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The vector must not have zero length. The callers here ensure that with a z component above
// zero.
Vec3 normalized(Vec3 a)
{
    const double length = std::sqrt(dot(a, a));
    return a * (1.0 / length);
}

// The factor t isn't clamped, so callers keep it within 0 to 1 where overshooting would matter.
constexpr Vec3 mix(Vec3 a, Vec3 b, double t)
{
    return a + (b - a) * t;
}
constexpr double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}
constexpr double clamp01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

// The edges may be given in falling order, which turns the ramp round: smoothstep(1.35, 0.95, v)
// is 1 up to 0.95, about 0.84 at 1.05 and 0 from 1.35 on. Equal edges would divide by zero.
constexpr double smoothstep(double edge0, double edge1, double x)
{
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// A bump of height 1 at (u0, v0). At a distance of su or sv along an axis it has dropped to about
// 0.37, so these widths are not standard deviations.
double gauss(double u, double v, double u0, double v0, double su, double sv)
{
    const double du = (u - u0) / su;
    const double dv = (v - v0) / sv;
    return std::exp(-(du * du + dv * dv));
}

// The one-dimensional counterpart of gauss. It is symmetric, so a signed distance works as well as
// an absolute one.
double ridge(double distance, double width)
{
    const double t = distance / width;
    return std::exp(-t * t);
}

// Integer hashing gives noise that is identical on every platform, unlike the
// standard distributions.
constexpr std::uint32_t mixBits(std::uint32_t x)
{
    // Unsigned multiplication wraps by definition. The shifts carry high bits down and the odd
    // factors carry low bits up, and since each step can be undone, different inputs keep
    // different results.
    x ^= x >> 16U;
    x *= 0x7feb352dU;
    x ^= x >> 15U;
    x *= 0x846ca68bU;
    x ^= x >> 16U;
    return x;
}

// A negative coordinate wraps to a large unsigned value, which is well defined. Hashing y before
// it meets x keeps (x, y) and (y, x) from sharing a pattern.
constexpr std::uint32_t latticeHash(int x, int y, std::uint32_t seed)
{
    return mixBits(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^
                   mixBits(static_cast<std::uint32_t>(y) + seed * 0x85ebca6bU));
}

// Dividing by 2 to the power 32 gives a value from 0 up to, but never reaching, 1.
constexpr double unitHash(int x, int y, std::uint32_t seed)
{
    return static_cast<double>(latticeHash(x, y, seed)) / 4294967296.0;
}

double valueNoise(double x, double y, std::uint32_t seed)
{
    // floor rather than a plain cast, because face coordinates go negative: -0.3 belongs to cell
    // -1 with fraction 0.7, whereas a cast would give cell 0 and a negative fraction.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    // Easing the fractions makes the slope zero at the cell borders, so the lattice doesn't show
    // as creases.
    const double tx = smoothstep(0.0, 1.0, x - fx);
    const double ty = smoothstep(0.0, 1.0, y - fy);
    const double top = mix(unitHash(ix, iy, seed), unitHash(ix + 1, iy, seed), tx);
    const double bottom = mix(unitHash(ix, iy + 1, seed), unitHash(ix + 1, iy + 1, seed), tx);
    return mix(top, bottom, ty);
}

// Adds ever finer and weaker layers of valueNoise. Three octaves weigh 0.5, 0.25 and 0.125, and
// dividing by their sum of 0.875 brings the result back to the range 0 to 1. At least one octave
// is needed, or this divides zero by zero.
double fractalNoise(double x, double y, std::uint32_t seed, int octaves)
{
    double sum = 0.0;
    double amplitude = 0.5;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * valueNoise(x, y, seed + static_cast<std::uint32_t>(octave) * 7919U);
        total += amplitude;
        // A factor slightly off 2 and a shift keep the lattice lines of successive layers from
        // coinciding.
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.3;
        amplitude *= 0.5;
    }
    return sum / total;
}

// Distance from p to the segment a-b, and where along it the nearest point lies.
struct SegmentHit {
    double distance = 0.0;
    double along = 0.0;
    // A cross product whose sign tells the side of the line a-b on which p lies; going from left
    // to right, positive is below. It grows with the segment's length, so it isn't a distance.
    double side = 0.0;
};

SegmentHit toSegment(double pu, double pv, double au, double av, double bu, double bv)
{
    const double du = bu - au;
    const double dv = bv - av;
    const double lengthSquared = du * du + dv * dv;
    // Clamping makes points beyond an end measure to that end, which gives strokes round tips. The
    // two ends must differ, or the division is by zero.
    const double t = clamp01(((pu - au) * du + (pv - av) * dv) / lengthSquared);
    const double nu = pu - (au + du * t);
    const double nv = pv - (av + dv * t);
    return {std::sqrt(nu * nu + nv * nv), t, du * nv - dv * nu};
}

// ---------------------------------------------------------------------------
// Face coordinates: u to the right, v downwards, one unit is faceScale pixels,
// the origin between the cheekbones.

double headHalfWidth(double v)
{
    // The upper part is half an ellipse ending at v = -1.10, the lower one a tapering jaw ending
    // at v = 1.07. Both give 0.76 at the temple level, so the outline has no step there.
    constexpr double widest = 0.76;
    constexpr double templeLevel = -0.10;
    if (v <= templeLevel) {
        const double t = (v - templeLevel) / 1.0;
        // Zero means that no part of the head lies at this height, and it keeps the square root
        // from a negative argument.
        return t * t >= 1.0 ? 0.0 : widest * std::sqrt(1.0 - t * t);
    }
    const double t = (v - templeLevel) / 1.17;
    if (t >= 1.0) {
        return 0.0;
    }
    // Halfway down the jaw, at v = 0.485, t is 0.5 and the half width about 0.70. The sixth power
    // keeps the sides full until they close quickly at the chin.
    return widest * (1.0 - 0.05 * t - 0.36 * std::pow(t, 3.0)) * std::sqrt(1.0 - std::pow(t, 6.0));
}

struct Eye {
    double centreU;
    double centreV;
    double halfWidth;
    // How far the lids open from the centre, upwards here and downwards in the next field, both as
    // positive lengths.
    double lidAbove;
    double lidBelow;
    // Since v grows downwards, a positive slant lowers the right corner and raises the left one.
    double slant;
    // Shifts iris and pupil away from the centre of the opening.
    double gazeU;
    double gazeV;
    double irisRadius;
    double pupilRadius;
};

// The left eye bulges with a pin-prick pupil, the right one is screwed shut.
constexpr Eye bulgingEye{-0.33, -0.17, 0.165, 0.150, 0.105, -0.03, 0.012, -0.008, 0.068, 0.024};
// This eye opens at most 0.036 high while its iris is 0.12 across, so just a slice of the iris can
// show.
constexpr Eye squintingEye{0.34, -0.12, 0.140, 0.022, 0.014, 0.06, -0.020, 0.004, 0.060, 0.030};

struct EyeOpening {
    bool inside = false;
    double x = 0.0; // -1 at the left corner, +1 at the right
    double upperEdge = 0.0;
    double lowerEdge = 0.0;
};

EyeOpening eyeOpening(const Eye& eye, double u, double v)
{
    EyeOpening result;
    result.x = (u - eye.centreU) / eye.halfWidth;
    // At or beyond the corners there are no lid edges: both stay 0 and must not be used. It also
    // keeps the powers below from negative bases.
    if (std::abs(result.x) >= 1.0) {
        return result;
    }
    const double across = 1.0 - result.x * result.x;
    const double slantShift = eye.slant * result.x * eye.halfWidth;
    // At the middle of the bulging eye the opening runs from -0.17 - 0.150 = -0.32 to -0.17 +
    // 0.105 = -0.065. The smaller exponent makes the upper lid rise more steeply from the corners.
    result.upperEdge = eye.centreV - eye.lidAbove * std::pow(across, 0.6) + slantShift;
    result.lowerEdge = eye.centreV + eye.lidBelow * std::pow(across, 0.8) + slantShift;
    result.inside = v > result.upperEdge && v < result.lowerEdge;
    return result;
}

// The mouth is stretched wide and pulled up on the right.
constexpr double mouthCentreU = 0.03;
constexpr double mouthCentreV = 0.57;
constexpr double mouthHalfWidth = 0.41;
// With v pointing down, a negative slope lifts the right corner to about 0.52 and drops the left
// one to about 0.62.
constexpr double mouthSlant = -0.12;

struct MouthFrame {
    double x = 0.0;   // -1..1 corner to corner
    double y = 0.0;   // vertical offset from the mouth's centre line
    double top = 0.0; // upper edge of the opening
    double bottom = 0.0;
    bool across = false;
};

MouthFrame mouthFrame(double u, double v)
{
    MouthFrame frame;
    frame.x = (u - mouthCentreU) / mouthHalfWidth;
    // The slant is taken out here, so code that works in this frame can treat the mouth as level.
    frame.y = v - mouthCentreV - mouthSlant * (u - mouthCentreU);
    const double ax = std::abs(frame.x);
    frame.across = ax < 1.0;
    // In the middle the opening reaches from -0.115 to 0.165, and it closes at the corners.
    // Outside them both edges stay 0, so check across before using them.
    if (frame.across) {
        frame.top = -0.115 * (1.0 - std::pow(ax, 3.0));
        frame.bottom = 0.165 * (1.0 - std::pow(ax, 2.2));
    }
    return frame;
}

// From 0.042 in the middle to 0.012 at the corners. It never reaches zero, because callers divide
// by it.
double upperLipThickness(double x)
{
    return 0.012 + 0.030 * std::sqrt(std::max(0.0, 1.0 - x * x));
}
double lowerLipThickness(double x)
{
    return 0.012 + 0.040 * std::sqrt(std::max(0.0, 1.0 - x * x));
}

// One raised brow arches high, the other drops steeply towards the nose.
double browCentreLine(int side, double u)
{
    if (side < 0) {
        const double t = (u + 0.33) / 0.22;
        return -0.47 + 0.09 * t * t - 0.03 * t;
    }
    // Near the nose, at u = 0.12, t is -1 and the line lies at -0.15; at u = 0.56 it has risen to
    // -0.33. That is the steep drop inwards.
    const double t = (u - 0.34) / 0.22;
    return -0.29 - 0.09 * t + 0.05 * t * t;
}

struct BrowSample {
    double coverage = 0.0;
    double offset = 0.0;
};

BrowSample brow(int side, double u, double v)
{
    const double inner = side < 0 ? -0.08 : 0.09;
    const double outer = side < 0 ? -0.60 : 0.60;
    // Runs from 0 at the nose end to 1 at the outer end for either brow. For the left one, u =
    // -0.34 gives -0.26 / -0.52 = 0.5.
    const double s = (u - inner) / (outer - inner);
    if (s < -0.05 || s > 1.05) {
        return {};
    }
    const double centre = browCentreLine(side, u);
    // The brow thins from 0.052 to 0.014 outwards. The last factor has falling edges and halves
    // the thickness just past the nose end.
    const double thickness = mix(0.052, 0.014, smoothstep(0.0, 1.0, s)) * (1.0 - 0.5 * smoothstep(0.0, -0.05, s));
    // Measured in brow thicknesses and negative above the centre line; renderSample uses the sign
    // to make the upper hairs lighter.
    const double offset = (v - centre) / thickness;
    const double body = 1.0 - smoothstep(0.6, 1.15, std::abs(offset));
    const double ends = smoothstep(-0.05, 0.04, s) * (1.0 - smoothstep(0.95, 1.05, s));
    // Hairs lean outwards and upwards, so the texture is sheared along them.
    const double strand = valueNoise(u * 95.0 - side * (v - centre) * 70.0, (v - centre) * 9.0, side < 0 ? 11U : 12U);
    const double hairs = smoothstep(0.28, 0.62, strand);
    return {clamp01(body * ends * (0.45 + 0.55 * hairs)), offset};
}

double foreheadWrinkles(double u, double v)
{
    double depth = 0.0;
    for (int k = 0; k < 4; ++k) {
        // Each further wrinkle lies 0.095 higher. The exponential lifts the lines by up to 0.05
        // around u = -0.33, above the raised brow.
        const double line = -0.58 - 0.095 * k + 0.085 * u + 0.014 * std::sin(6.3 * u + 1.7 * k) -
                            0.05 * std::exp(-(u + 0.33) * (u + 0.33) / 0.05);
        const double reach = 0.52 - 0.05 * k + 0.06 * std::sin(3.1 * k);
        const double fade = 1.0 - smoothstep(reach - 0.18, reach, std::abs(u + 0.03));
        const double d = v - line;
        // A groove with a soft swelling 0.03 above it. The groove counts as negative because the
        // result is added to the height.
        depth += fade * (-0.011 * ridge(d, 0.013) + 0.005 * ridge(d + 0.03, 0.02));
    }
    return depth;
}

// The broad dome of the head, whose own shading the diffuse term covers.
double headDome(double u, double v)
{
    const double halfWidth = headHalfWidth(v);
    if (halfWidth <= 0.0) {
        // Avoids dividing by a zero width. The value lies below the dome, so height differences
        // taken across the very top or bottom of the head still fall away.
        return -0.2;
    }
    const double r = u / halfWidth;
    return 0.62 * std::sqrt(std::max(0.0, 1.0 - std::pow(std::abs(r), 2.6))) * (1.0 - 0.2 * v * v);
}

// Nose, cheeks, lips, folds and wrinkles: the relief that casts shadows.
double faceRelief(double u, double v)
{
    // Heights are positive towards the viewer and the contributions simply add up, so features may
    // overlap. The dome is left out because heightShadow compares its ray with this relief alone.
    double h = 0.050 * gauss(u, v, -0.33, -0.36, 0.22, 0.07);
    h += 0.050 * gauss(u, v, 0.34, -0.26, 0.22, 0.07);
    // A wide hollow for each socket comes first and a narrower bump for the ball or lid follows.
    // At the centre of the bulging eye these two give -0.075 + 0.055 = -0.020, with the deeper
    // part of the hollow around it.
    h -= 0.075 * gauss(u, v, bulgingEye.centreU, bulgingEye.centreV, 0.19, 0.13);
    h -= 0.060 * gauss(u, v, squintingEye.centreU, squintingEye.centreV, 0.17, 0.10);
    h += 0.055 * gauss(u, v, bulgingEye.centreU, bulgingEye.centreV, 0.15, 0.12);
    h += 0.030 * gauss(u, v, squintingEye.centreU, squintingEye.centreV - 0.04, 0.15, 0.03);
    h += 0.025 * gauss(u, v, -0.33, 0.0, 0.12, 0.03);
    h += 0.040 * gauss(u, v, 0.34, -0.06, 0.13, 0.035);

    const double noseWidth = 0.07 + 0.06 * smoothstep(-0.1, 0.25, v);
    // The bridge rises slowly from v = -0.36 to 0.16 and ends quickly between 0.22 and 0.32; the
    // tip and the two nostril wings are added below.
    h += 0.16 * smoothstep(-0.36, 0.16, v) * (1.0 - smoothstep(0.22, 0.32, v)) * ridge(u - 0.01, noseWidth);
    h += 0.075 * gauss(u, v, 0.01, 0.21, 0.095, 0.08);
    h += 0.055 * gauss(u, v, -0.10, 0.25, 0.065, 0.055);
    h += 0.055 * gauss(u, v, 0.115, 0.24, 0.065, 0.055);

    h += 0.090 * gauss(u, v, -0.42, 0.20, 0.20, 0.15);
    h += 0.110 * gauss(u, v, 0.43, 0.12, 0.20, 0.15);

    for (int side = -1; side <= 1; side += 2) {
        // The right fold ends 0.05 higher, in keeping with the mouth that is pulled up on that
        // side.
        const double lift = side > 0 ? -0.05 : 0.0;
        const SegmentHit fold = toSegment(u, v, side * 0.15, 0.26, side * 0.44, 0.60 + lift);
        const double window = smoothstep(0.0, 0.15, fold.along) * (1.0 - smoothstep(0.85, 1.0, fold.along));
        // Multiplying by side mirrors the sign of the cross product, so one test finds the cheek
        // for both folds. The swelling belongs to that side only.
        const bool cheekSide = fold.side * side < 0.0;
        h += window *
             (-0.009 * ridge(fold.distance, 0.035) + (cheekSide ? 0.018 * ridge(fold.distance - 0.05, 0.05) : 0.0));
    }

    h += 0.050 * gauss(u, v, 0.02, 0.55, 0.34, 0.20);
    const MouthFrame mouth = mouthFrame(u, v);
    if (mouth.across) {
        const double upper = (mouth.top - mouth.y) / upperLipThickness(mouth.x);
        const double lower = (mouth.y - mouth.bottom) / lowerLipThickness(mouth.x);
        const double taper = 1.0 - mouth.x * mouth.x;
        // Half a sine wave is zero at both edges of the lip, so it joins the skin without a step.
        // The taper lets it vanish at the corners.
        if (upper > 0.0 && upper < 1.0) {
            h += 0.022 * taper * std::sin(pi * upper);
        }
        if (lower > 0.0 && lower < 1.0) {
            // The square root moves the highest point to a quarter of the thickness, closer to the
            // opening.
            h += 0.040 * taper * std::sin(pi * std::sqrt(lower));
        }
    }
    h += 0.050 * gauss(u, v, 0.02, 0.92, 0.17, 0.09);
    h -= 0.020 * gauss(u, v, 0.03, 0.79, 0.15, 0.025);

    h += foreheadWrinkles(u, v);
    for (int k = 0; k < 2; ++k) {
        const SegmentHit frown = toSegment(u, v, 0.05 + 0.05 * k, -0.42, 0.08 + 0.04 * k, -0.23);
        h -= 0.012 * ridge(frown.distance, 0.012);
    }
    for (int k = 0; k < 4; ++k) {
        // Four creases fan out from the outer corner of the screwed-up eye at -0.55, -0.17, 0.21
        // and 0.59 radians, and each fades to 30 percent of its depth at its end.
        const double angle = -0.55 + 0.38 * k;
        const double su = squintingEye.centreU + squintingEye.halfWidth + 0.01;
        const SegmentHit crease = toSegment(u, v, su, squintingEye.centreV, su + 0.16 * std::cos(angle),
                                            squintingEye.centreV + 0.16 * std::sin(angle));
        h -= 0.012 * ridge(crease.distance, 0.010) * (1.0 - crease.along * 0.7);
    }
    const double bulgeX = (u - bulgingEye.centreU) / 0.18;
    // The offset from a parabola that sits 0.185 above the eye's centre and bends down at the
    // sides, so the crease follows the bulge.
    const double bulgeCrease = v - (bulgingEye.centreV - 0.185 + 0.07 * bulgeX * bulgeX);
    h -= 0.022 * ridge(bulgeCrease, 0.016) * ridge(bulgeX, 1.0);
    const double lidFold = v - (squintingEye.centreV - 0.055 - 0.05 * std::pow((u - squintingEye.centreU) / 0.15, 2.0));
    h -= 0.018 * ridge(lidFold, 0.012) * ridge(u - squintingEye.centreU, 0.16);
    const double underFold =
        v - (squintingEye.centreV + 0.05 + 0.03 * std::pow((u - squintingEye.centreU) / 0.15, 2.0));
    h -= 0.014 * ridge(underFold, 0.012) * ridge(u - squintingEye.centreU, 0.15);
    return h;
}

double faceHeight(double u, double v)
{
    return headDome(u, v) + faceRelief(u, v);
}

// ---------------------------------------------------------------------------
// Lighting. The key light sits at the upper left of the picture; directions
// are given in picture space and turned into face space once.

struct Lighting {
    // A unit vector from the surface towards the light, in face space.
    Vec3 keyDirection;
    Vec3 keyColour{1.60, 1.42, 1.22};
    Vec3 fillColour{0.12, 0.14, 0.18};
};

Lighting makeLighting()
{
    // Picture space has y pointing down, so the negative x and y mean left and up, and positive z
    // points to the viewer.
    const Vec3 picture = normalized({-0.62, -0.62, 0.75});
    const double c = std::cos(headTilt);
    const double s = std::sin(headTilt);
    return {{c * picture.x + s * picture.y, -s * picture.x + c * picture.y, picture.z}};
}

const Lighting light = makeLighting();

Vec3 heightNormal(double u, double v)
{
    // About a fifth of a pixel, and smaller than the narrowest crease width of 0.010, so fine
    // wrinkles still tilt the normal.
    constexpr double step = 0.004;
    const double du = (faceHeight(u + step, v) - faceHeight(u - step, v)) / (2.0 * step);
    const double dv = (faceHeight(u, v + step) - faceHeight(u, v - step)) / (2.0 * step);
    // A surface rising to the right leans to the left, hence the minus signs. The fixed z of 1
    // rules out a zero length.
    return normalized({-du, -dv, 1.0});
}

double heightShadow(double u, double v, double h)
{
    // Walks from the point towards the key light and keeps the worst clearance over the relief.
    // The h passed in must come from faceRelief, not faceHeight, or the dome's height would count
    // as clearance.
    double visible = 1.0;
    double t = 0.015;
    for (int stepIndex = 0; stepIndex < 14; ++stepIndex) {
        const double su = u + light.keyDirection.x * t;
        const double sv = v + light.keyDirection.y * t;
        const double rayHeight = h + light.keyDirection.z * t;
        const double gap = rayHeight - faceRelief(su, sv);
        // Dividing by the distance turns the gap into an angle, which softens the shadow's edge. A
        // grazing ray gives 0.5, and a gap of a seventh of t either way gives full light or full
        // shadow.
        visible = std::min(visible, clamp01(0.5 + 3.5 * gap / t));
        // Growing steps sample closely near the point, where small creases matter, and still reach
        // about 0.37 units with 14 samples.
        t *= 1.28;
    }
    return visible;
}

double cavity(double u, double v, double h)
{
    constexpr double reach = 0.035;
    // Compares the point with the mean height of four neighbours. If they lie 0.05 higher on
    // average, the result is 1 - 6 * 0.05 = 0.7; a point that stands out keeps 1. Here h must be
    // the full faceHeight.
    const double around =
        (faceHeight(u + reach, v) + faceHeight(u - reach, v) + faceHeight(u, v + reach) + faceHeight(u, v - reach)) *
        0.25;
    return clamp01(1.0 - 6.0 * std::max(0.0, around - h));
}

Vec3 shadeSurface(Vec3 albedo, Vec3 normal, double shadow, double occlusion, double shine, double gloss)
{
    const double facing = dot(normal, light.keyDirection);
    // Wrapped diffuse with a red bleed near the terminator stands in for light
    // scattering under the skin.
    const double wrapped = std::pow(clamp01((facing + 0.35) / 1.35), 1.5) * shadow;
    // A band centred on a facing of 0.05 that is gone 0.25 to either side.
    const double terminator = clamp01(1.0 - std::abs(facing - 0.05) * 4.0) * shadow;
    // The viewer is taken to look straight along z for the whole picture, so (0, 0, 1) serves as
    // the view direction.
    const Vec3 halfway = normalized(light.keyDirection + Vec3{0.0, 0.0, 1.0});
    const double specular = std::pow(std::max(0.0, dot(normal, halfway)), gloss) * shine * shadow;
    const double skyFacing = 0.6 + 0.4 * std::clamp(-normal.y, -1.0, 1.0);
    Vec3 colour = albedo * light.keyColour * wrapped;
    // The fill light takes no part in the cast shadow, so shaded skin keeps some colour. Occlusion
    // limits it instead, and surfaces facing up get more than those facing down.
    colour = colour + albedo * light.fillColour * (occlusion * skyFacing);
    colour = colour + albedo * Vec3{0.25, 0.05, 0.03} * terminator;
    // The highlight isn't multiplied by the albedo, so it has the colour of the light and not that
    // of the skin.
    return colour + light.keyColour * specular;
}

// ---------------------------------------------------------------------------

Vec3 skinAlbedo(double u, double v)
{
    Vec3 albedo{0.55, 0.35, 0.26};
    const double blotches = fractalNoise(u * 6.0 + 3.0, v * 6.0 + 9.0, 21U, 3);
    // Redness gathers on the cheeks, the nose and the upper forehead. The blotches are centred on
    // zero, so they can take some away as well, and the clamp keeps the mix within its two
    // colours.
    const double flush = clamp01(0.85 * gauss(u, v, -0.42, 0.18, 0.22, 0.16) +
                                 0.9 * gauss(u, v, 0.43, 0.12, 0.2, 0.15) + 0.8 * gauss(u, v, 0.01, 0.22, 0.09, 0.08) +
                                 0.4 * gauss(u, v, 0.0, -0.75, 0.4, 0.2) + 0.35 * (blotches - 0.5));
    albedo = mix(albedo, Vec3{0.60, 0.25, 0.19}, flush * 0.55);
    albedo = mix(albedo, Vec3{0.56, 0.38, 0.25}, smoothstep(-0.4, -0.9, v) * 0.3);
    const double pores = valueNoise(u * 150.0, v * 150.0, 22U);
    albedo = albedo * (0.93 + 0.12 * pores);

    // Stubble and a fuller shadow of the beard darken the jaw.
    const double beard =
        smoothstep(0.55, 0.85, v + 0.25 * std::abs(u)) * (1.0 - smoothstep(0.5, 0.75, std::abs(u) - 0.4 * (v - 0.6)));
    const double upperLip = gauss(u, v, mouthCentreU, mouthCentreV - 0.19 + 0.04 * u, 0.3, 0.05);
    const double stubbleArea = clamp01(beard + upperLip * 0.7);
    const double bristles = smoothstep(0.55, 0.8, valueNoise(u * 210.0, v * 210.0, 23U));
    // The factors darken red and green more than blue, which gives the stubble its cool tone. Bare
    // areas between bristles still get 55 percent of the effect.
    albedo = mix(albedo, albedo * Vec3{0.62, 0.62, 0.68}, stubbleArea * (0.55 + 0.45 * bristles));
    return albedo;
}

Vec3 renderEye(const Eye& eye, const EyeOpening& opening, double u, double v, bool squinting)
{
    const double pu = u - eye.centreU;
    const double pv = v - eye.centreV;
    // The ball is a little wider than the opening, so its normal still has a useful depth at the
    // corners.
    const double ballRadius = eye.halfWidth * 1.05;
    // The floor of 0.02 keeps z real and above zero where a point falls outside the ball.
    const double ballZ = std::sqrt(std::max(0.02, 1.0 - (pu * pu + pv * pv) / (ballRadius * ballRadius)));
    const Vec3 ballNormal = normalized({pu / ballRadius, pv / ballRadius, ballZ});

    Vec3 albedo{0.66, 0.60, 0.56};
    // The power of the distance from the middle keeps the veins near the corners.
    const double veins =
        smoothstep(0.62, 0.9, valueNoise(u * 90.0, v * 40.0, 31U)) * std::pow(std::abs(opening.x), 1.5);
    albedo = mix(albedo, Vec3{0.55, 0.20, 0.17}, clamp01(0.35 * std::pow(std::abs(opening.x), 3.0) + 0.45 * veins));

    const double iu = u - (eye.centreU + eye.gazeU);
    const double iv = v - (eye.centreV + eye.gazeV);
    const double irisDistance = std::sqrt(iu * iu + iv * iv);
    bool onIris = false;
    if (irisDistance < eye.irisRadius) {
        onIris = true;
        const double angle = std::atan2(iv, iu);
        const double fibres = valueNoise(angle * 14.0, irisDistance * 60.0, 32U);
        const double radial = irisDistance / eye.irisRadius;
        albedo = mix(Vec3{0.16, 0.20, 0.09}, Vec3{0.05, 0.11, 0.14}, smoothstep(0.3, 0.9, radial));
        albedo = albedo * (0.7 + 0.6 * fibres);
        albedo = albedo * (1.0 - 0.65 * smoothstep(0.78, 1.0, radial));
        // Comes last because the pupil must replace the iris colour completely.
        if (irisDistance < eye.pupilRadius) {
            albedo = Vec3{0.008, 0.007, 0.007};
        }
    }

    const double facing = clamp01(dot(ballNormal, light.keyDirection));
    // The upper lid shades the top of the ball; the lashes darken the rim.
    const double lidShade = mix(0.25, 1.0, smoothstep(0.0, squinting ? 0.012 : 0.06, v - opening.upperEdge));
    const double rim = smoothstep(0.0, 0.015, opening.lowerEdge - v) * smoothstep(0.0, 0.008, v - opening.upperEdge);
    Vec3 colour =
        albedo * (light.keyColour * (0.25 + 0.6 * facing) * lidShade + light.fillColour) * (0.35 + 0.65 * rim);

    // The reflection sits a third of an iris radius up and to the left, the side of the key light.
    // It is added after the lid's shading, so the lid doesn't dim it.
    const double hu = iu - (-0.33 * eye.irisRadius);
    const double hv = iv - (-0.36 * eye.irisRadius);
    const double highlightRadius = squinting ? 0.009 : 0.014;
    const double highlight = 1.0 - smoothstep(highlightRadius * 0.6, highlightRadius, std::sqrt(hu * hu + hv * hv));
    colour = colour + Vec3{1.6, 1.6, 1.55} * highlight;
    if (!onIris) {
        const double wet =
            std::pow(std::max(0.0, dot(ballNormal, normalized(light.keyDirection + Vec3{0, 0, 1}))), 60.0);
        colour = colour + Vec3{0.4, 0.4, 0.4} * wet * lidShade;
    }
    return colour;
}

Vec3 renderMouthInside(const MouthFrame& mouth)
{
    // Painted from back to front: the dark hollow, the tongue, then gum and teeth, each replacing
    // what lies behind it. The caller makes sure that the point is inside the opening.
    const double ax = std::abs(mouth.x);
    const double depth = 1.0 - 0.8 * std::pow(ax, 1.6);
    // Turns the position into an angle round a curved row of teeth, so equal steps along the row
    // look narrower towards the corners.
    const double arc = std::asin(std::clamp(mouth.x * 0.98, -1.0, 1.0)) / (pi / 2.0);
    Vec3 colour = Vec3{0.045, 0.010, 0.010} * (0.4 + 0.6 * depth);

    const double openHeight = mouth.bottom - mouth.top;
    const double tongueTop = mouth.bottom - openHeight * (0.55 - 0.35 * ax * ax);
    if (mouth.y > tongueTop) {
        // The small addend prevents a division by zero where the tongue has almost no height.
        const double t = clamp01((mouth.y - tongueTop) / (mouth.bottom - tongueTop + 1e-6));
        const double groove = 1.0 - 0.3 * ridge(mouth.x, 0.05);
        Vec3 tongue = Vec3{0.50, 0.11, 0.11} * (0.35 + 0.65 * smoothstep(0.0, 0.6, t)) * groove;
        const double sheen = ridge(mouth.x + 0.15, 0.12) * ridge(t - 0.25, 0.15);
        tongue = tongue + Vec3{0.25, 0.18, 0.18} * sheen;
        colour = mix(colour, tongue * depth, smoothstep(0.0, 0.15, t));
    }

    const double gumLine = mouth.top + 0.013 * (1.0 - ax);
    const double upperCoord = arc * 5.0;
    const double upperIndex = std::floor(upperCoord);
    const double upperFraction = upperCoord - upperIndex;
    // The fourth power is near zero across most of a tooth and 1 at its sides, where the tooth is
    // a quarter shorter. That rounds its corners.
    const double upperLength = 0.068 * (1.0 - 0.5 * ax * ax) * (1.0 - 0.25 * std::pow(2.0 * upperFraction - 1.0, 4.0));
    // The shift by 0.5 puts the middle of a lower tooth at the centre of the mouth, where the
    // upper row has a gap.
    const double lowerCoord = arc * 6.5 + 0.5;
    const double lowerIndex = std::floor(lowerCoord);
    const double lowerFraction = lowerCoord - lowerIndex;
    const double lowerTop =
        mouth.bottom - 0.052 * (1.0 - 0.6 * ax) * (1.0 - 0.2 * std::pow(2.0 * lowerFraction - 1.0, 4.0));

    auto tooth = [&](double fraction, double index, double shade, std::uint32_t seed) {
        const double gap = smoothstep(0.0, 0.09, fraction) * smoothstep(0.0, 0.09, 1.0 - fraction);
        // Hashing the tooth's number gives the whole tooth one tint; the two seeds keep upper and
        // lower rows from matching.
        const double tint = unitHash(static_cast<int>(index), 0, seed);
        const Vec3 enamel = mix(Vec3{0.78, 0.72, 0.58}, Vec3{0.66, 0.56, 0.38}, tint * 0.6);
        const double bulge = std::sin(pi * clamp01(fraction));
        return enamel * ((0.35 + 0.65 * gap) * shade * (0.75 + 0.35 * bulge) * (1.0 - 0.78 * std::pow(ax, 1.4)));
    };

    // The order decides what is in front: where the rows would overlap, the upper teeth hide the
    // lower ones.
    if (mouth.y < gumLine) {
        colour = Vec3{0.42, 0.13, 0.13} * depth;
    } else if (mouth.y < gumLine + upperLength) {
        const double t = (mouth.y - gumLine) / upperLength;
        colour = tooth(upperFraction, upperIndex, 0.55 + 0.5 * smoothstep(0.0, 0.5, t), 41U);
    } else if (mouth.y > lowerTop) {
        const double t = (mouth.y - lowerTop) / (mouth.bottom - lowerTop);
        colour = tooth(lowerFraction, lowerIndex, 0.8 - 0.35 * t, 42U);
    }
    return colour;
}

struct HairSample {
    double coverage = 0.0;
    Vec3 colour;
};

double hairBoundary(double angle)
{
    const double lumps = fractalNoise(angle * 2.2 + 4.0, 1.5, 51U, 3);
    // Raising the positive half of a sine to a high power leaves narrow peaks with flat stretches
    // between them. The noise shifts the phase, so the spikes aren't evenly spaced.
    const double spikes = std::pow(std::max(0.0, std::sin(angle * 10.0 + 3.0 * lumps)), 5.0);
    const double tufts = std::pow(std::max(0.0, std::sin(angle * 17.0 + 5.0 * lumps + 1.0)), 7.0);
    // Measured in the stretched radius that hair() uses, between about 0.92 and 1.35.
    return 1.02 + 0.2 * (lumps - 0.5) + 0.15 * spikes + 0.08 * tufts;
}

double hairline(double u)
{
    const double tufts =
        std::pow(std::max(0.0, std::sin(u * 13.0 + 1.1)), 3.0) * (1.0 - smoothstep(0.1, 0.5, std::abs(u + 0.1)));
    // A larger v is lower on the face: the line sinks towards the temples and the tufts hang below
    // it.
    return -0.84 + 0.30 * u * u + 0.13 * tufts + 0.06 * (fractalNoise(u * 5.0, 2.0, 52U, 2) - 0.5);
}

// Stray strands that break the outline of the hair and fall onto the forehead.
struct Wisp {
    double rootU;
    double rootV;
    // Need not have unit length; wispCoverage normalises it.
    double directionU;
    double directionV;
    double length;
    // Sideways shift of the tip as a fraction of the wisp's length.
    double bend;
};

constexpr int wispCount = 56;
constexpr int fringeWispCount = 12;

std::array<Wisp, wispCount> makeWisps()
{
    std::array<Wisp, wispCount> result{};
    for (int i = 0; i < wispCount; ++i) {
        // Hashing the index instead of drawing random numbers gives the same wisps on each run.
        const double a = unitHash(i, 1, 55U);
        const double b = unitHash(i, 2, 55U);
        const double c = unitHash(i, 3, 55U);
        if (i < wispCount - fringeWispCount) {
            // From about -2.89 to 0.05 radians, which is over the top of the head from left to
            // right, as v points down.
            const double angle = -pi + 0.25 + (pi - 0.2) * a;
            const double reach = hairBoundary(angle) - 0.06;
            // 0.94, 1.02 and -0.28 reverse the mapping in hair() and must change together with it,
            // or the roots would leave the outline. The 0.06 taken off reach places them just
            // inside the hair.
            result[i] = {std::cos(angle) * reach * 0.94,
                         std::sin(angle) * reach * 1.02 - 0.28,
                         std::cos(angle + 0.5 * (b - 0.5)),
                         std::sin(angle + 0.5 * (b - 0.5)),
                         0.10 + 0.16 * c,
                         0.5 * (b - 0.5)};
        } else {
            const double rootU = -0.45 + 0.8 * a;
            result[i] = {rootU, hairline(rootU) - 0.03, 0.35 * (b - 0.5) + 0.25, 1.0, 0.10 + 0.14 * c, 0.8 * (b - 0.5)};
        }
    }
    return result;
}

const std::array<Wisp, wispCount> wisps = makeWisps();

double wispCoverage(double u, double v)
{
    double coverage = 0.0;
    for (const Wisp& wisp : wisps) {
        const double length = std::hypot(wisp.directionU, wisp.directionV);
        const double tu = wisp.directionU / length;
        const double tv = wisp.directionV / length;
        const double reach = wisp.length + 0.05;
        // A cheap rejection for points far from the root. The extra 0.05 leaves room for the
        // sideways bend and the soft edge of the strand.
        if (std::abs(u - wisp.rootU) > reach || std::abs(v - wisp.rootV) > reach) {
            continue;
        }
        constexpr int pieces = 4;
        double previousU = wisp.rootU;
        double previousV = wisp.rootV;
        for (int piece = 1; piece <= pieces; ++piece) {
            const double s = static_cast<double>(piece) / pieces;
            const double along = s * wisp.length;
            // Growing with the square of s, the bend is slight at the root and strongest at the
            // tip.
            const double sideways = wisp.bend * s * s * wisp.length;
            const double pointU = wisp.rootU + tu * along - tv * sideways;
            const double pointV = wisp.rootV + tv * along + tu * sideways;
            const SegmentHit hit = toSegment(u, v, previousU, previousV, pointU, pointV);
            // The bracket is the position along the whole wisp: halfway through the second piece
            // it is 0.5 - 0.125 = 0.375, which gives a taper of 0.7.
            const double taper = 1.0 - 0.8 * (s - (1.0 - hit.along) / pieces);
            // The maximum rather than a sum, so crossing strands don't add up to more than full
            // coverage.
            coverage = std::max(coverage, ridge(hit.distance, 0.009) * taper * 0.8);
            previousU = pointU;
            previousV = pointV;
        }
    }
    return coverage;
}

HairSample hair(double u, double v, bool onFace)
{
    // Polar coordinates round an ellipse centred 0.28 above the face's origin; a radius near 1 is
    // the edge of the hair.
    const double du = u / 0.94;
    const double dv = (v + 0.28) / 1.02;
    const double radius = std::sqrt(du * du + dv * dv);
    const double angle = std::atan2(dv, du);
    // Clumps of hair lie in slightly different directions.
    const double combed = angle + 0.22 * (valueNoise(u * 5.0, v * 5.0, 56U) - 0.5);
    const double strands = valueNoise(combed * 70.0, radius * 5.0, 53U);
    const double coarse = valueNoise(angle * 18.0, radius * 2.0, 54U);

    double coverage =
        smoothstep(-0.03, 0.02, hairBoundary(angle) - radius + 0.07 * (strands - 0.5) + 0.05 * (coarse - 0.5));
    // Ends the hair at about ear level. The limit lies lower further out, so the sides hang down a
    // little.
    coverage *= 1.0 - smoothstep(-0.22, -0.08, v - 0.35 * (std::abs(u) - 0.75));
    if (onFace) {
        coverage *= 1.0 - smoothstep(-0.025, 0.02, v - hairline(u) + 0.05 * (strands - 0.5));
    }
    // Merged after the two cuts above, which would otherwise remove the wisps that cross the
    // hairline.
    coverage = std::max(coverage, wispCoverage(u, v));
    if (coverage <= 0.0) {
        return {};
    }

    // The floor keeps the normal pointing partly to the viewer where spikes go beyond the ellipse.
    const double domeZ = std::sqrt(std::max(0.05, 1.0 - std::min(1.0, radius * radius)));
    const Vec3 normal = normalized({du * 0.9, dv * 0.9, domeZ});
    const double lit = clamp01(dot(normal, light.keyDirection));
    const Vec3 base = mix(Vec3{0.030, 0.020, 0.014}, Vec3{0.17, 0.105, 0.06}, lit * (0.4 + 0.6 * strands));
    const double sheen = std::pow(lit, 6.0) * smoothstep(0.55, 0.85, strands) * 0.5;
    const double tips = smoothstep(0.75, 1.15, radius);
    const Vec3 colour = base * (0.6 + 0.6 * coarse) * (1.0 + 0.5 * tips) + Vec3{0.30, 0.24, 0.18} * sheen;
    return {coverage, colour};
}

Vec3 background(double x, double y)
{
    // Works in picture coordinates, so the backdrop doesn't lean with the head. It darkens from
    // the upper left to the lower right.
    const double gx = x / imageWidth;
    const double gy = y / imageHeight;
    Vec3 colour = mix(Vec3{0.30, 0.31, 0.32}, Vec3{0.10, 0.105, 0.115}, clamp01(0.55 * gx + 0.45 * gy));
    const double blur = fractalNoise(gx * 3.0 + 1.0, gy * 3.0 + 2.0, 61U, 3);
    colour = colour * (0.85 + 0.3 * blur);
    // The head throws a broad soft shadow down and to the right.
    const double sx = (x - faceCentreX - 14.0) / 52.0;
    const double sy = (y - faceCentreY - 10.0) / 62.0;
    const double shadow = 1.0 - smoothstep(0.7, 1.35, std::sqrt(sx * sx + sy * sy));
    return colour * (1.0 - 0.45 * shadow);
}

Vec3 renderSample(double x, double y)
{
    const double dx = x - faceCentreX;
    const double dy = y - faceCentreY;
    const double c = std::cos(headTilt);
    const double s = std::sin(headTilt);
    // Moves the origin to the face's centre, turns by the tilt and scales to face units. Backdrop
    // and clothes go on using x and y, so they stay upright.
    const double u = (c * dx + s * dy) / faceScale;
    const double v = (-s * dx + c * dy) / faceScale;

    Vec3 colour = background(x, y);

    // In pixels: 97 below the face and about 108.5 at the left edge, so the shoulders slope down
    // outwards.
    const double shoulderLine = 97.0 + 0.15 * std::abs(x - faceCentreX);
    if (y > shoulderLine) {
        const double folds = fractalNoise(x * 0.08, y * 0.12, 71U, 3);
        const double lit = clamp01(0.9 - x / imageWidth);
        colour = Vec3{0.045, 0.07, 0.085} * (0.6 + 0.8 * lit) * (0.8 + 0.4 * folds);
    }

    const double neckU = u + 0.02;
    // The neck is painted over the clothes to about 6 pixels below the shoulder line, which forms
    // the collar. The face covers its upper end later.
    if (v > 0.45 && std::abs(neckU) < 0.38 + 0.12 * std::max(0.0, v - 0.9) &&
        y < shoulderLine + 6.0 - 0.05 * std::abs(x - 77.0)) {
        // Full shadow under the jaw as far as v = 0.95, fading out by 1.35.
        const double under = smoothstep(1.35, 0.95, v);
        const double side = clamp01(0.5 - neckU * 1.4);
        colour =
            skinAlbedo(u, v) * (light.keyColour * (0.12 + 0.35 * side) * (1.0 - 0.85 * under) + light.fillColour * 0.6);
    }

    const double halfWidth = headHalfWidth(v);
    const bool onFace = std::abs(u) < halfWidth;

    // Ears are drawn only outside the outline, so the head hides their inner part: they span 0.685
    // to 0.915 from the middle, and the head is up to 0.76 wide.
    if (!onFace) {
        for (int side = -1; side <= 1; side += 2) {
            const double eu = (u - side * 0.80) / 0.115;
            const double ev = (v + 0.02) / 0.21;
            const double ear = eu * eu + ev * ev;
            if (ear < 1.0) {
                const Vec3 albedo = mix(skinAlbedo(u, v), Vec3{0.60, 0.26, 0.20}, 0.4);
                const double whorl = ridge(std::sqrt(ear) - 0.55, 0.12);
                const double lit = side < 0 ? 0.75 : 0.18;
                colour = albedo * (light.keyColour * lit * (1.0 - 0.6 * whorl) * (0.5 + 0.5 * std::sqrt(1.0 - ear)) +
                                   light.fillColour * 0.7);
            }
        }
    } else {
        const double h = faceHeight(u, v);
        Vec3 normal = heightNormal(u, v);
        const double poreU = valueNoise(u * 120.0, v * 120.0, 24U) - 0.5;
        const double poreV = valueNoise(u * 120.0 + 50.0, v * 120.0, 25U) - 0.5;
        // The pores tilt the normal without entering the height field, so they cast no shadows. z
        // is untouched and stays positive.
        normal = normalized(normal + Vec3{poreU, poreV, 0.0} * 0.12);

        const double shadow = heightShadow(u, v, faceRelief(u, v));
        const double occlusion = cavity(u, v, h);
        const double edge = u / halfWidth;
        const double rim = 1.0 - 0.35 * smoothstep(0.75, 1.0, std::abs(edge));
        // The max treats points above the hairline as lying on it, so they get the full 50 percent
        // of shade.
        const double hairShade = 1.0 - 0.5 * ridge(std::max(0.0, v - hairline(u)), 0.07);
        const double jaw = 1.0 - 0.35 * smoothstep(0.55, 1.05, v);

        Vec3 albedo = skinAlbedo(u, v);
        double shine = 0.10 + 0.12 * gauss(u, v, 0.0, 0.1, 0.12, 0.2) + 0.08 * gauss(u, v, -0.2, -0.7, 0.3, 0.15);
        double gloss = 28.0;

        const MouthFrame mouth = mouthFrame(u, v);
        if (mouth.across) {
            const double upper = (mouth.top - mouth.y) / upperLipThickness(mouth.x);
            const double lower = (mouth.y - mouth.bottom) / lowerLipThickness(mouth.x);
            // Both terms use a band with a falling outer edge, and the larger one wins. Negative
            // values of upper or lower lie towards the opening and soon fade out.
            const double lip = std::max(smoothstep(1.25, 0.8, upper) * smoothstep(-0.1, 0.05, upper),
                                        smoothstep(1.2, 0.7, lower) * smoothstep(-0.1, 0.05, lower));
            albedo = mix(albedo, Vec3{0.44, 0.17, 0.15}, lip * (0.8 - 0.3 * std::abs(mouth.x)));
            // The ramp on lower limits the wet shine to the lower lip; upper lip points have a
            // negative lower.
            shine = mix(shine, 0.45, lip * smoothstep(0.0, 0.4, lower));
            gloss = mix(gloss, 60.0, lip);
        }
        // Also valid beyond the corners, where x is still set, so the dark spot spreads evenly to
        // both sides of each corner.
        const double cornerDark = 1.0 - 0.55 * ridge(std::abs(mouth.x) - 1.0, 0.05) * ridge(mouth.y, 0.03);
        const double nostrils =
            1.0 - 0.8 * (gauss(u, v, -0.065, 0.295, 0.035, 0.018) + gauss(u, v, 0.08, 0.29, 0.035, 0.018));

        colour = shadeSurface(albedo, normal, shadow, occlusion, shine, gloss) *
                 (rim * hairShade * jaw * cornerDark * nostrils);

        // Brows, eyes and mouth come after the skin's shading, so none of the darkening factors
        // above apply to them.
        for (int side = -1; side <= 1; side += 2) {
            const BrowSample b = brow(side, u, v);
            if (b.coverage > 0.0) {
                const Vec3 brown{0.035, 0.022, 0.015};
                colour = mix(colour, brown * (0.7 + 0.6 * clamp01(-b.offset * 0.5 + 0.5)), b.coverage);
            }
        }

        for (const auto& [eye, squinting] : {std::pair{bulgingEye, false}, std::pair{squintingEye, true}}) {
            const EyeOpening opening = eyeOpening(eye, u, v);
            if (opening.inside) {
                colour = renderEye(eye, opening, u, v, squinting);
            } else if (std::abs(opening.x) < 1.15) {
                // Lashes along the upper lid, a pink wet rim along the lower.
                const double across = std::min(std::abs(opening.x), 0.999);
                // Just past a corner, eyeOpening gives no edges. Asking again at 0.999 of the half
                // width borrows those of the corner, so lashes and rim can run on to 1.15.
                const EyeOpening edges =
                    eyeOpening(eye, eye.centreU + std::copysign(across, opening.x) * eye.halfWidth, v);
                const double above = edges.upperEdge - v;
                const double below = v - edges.lowerEdge;
                const double lashWidth = (squinting ? 0.022 : 0.016) * (1.0 - 0.5 * across * across);
                if (above > 0.0 && above < lashWidth * 1.6) {
                    const double lashes = smoothstep(0.3, 0.7, valueNoise(u * 160.0, v * 20.0, 33U));
                    const double amount =
                        (1.0 - smoothstep(lashWidth * 0.5, lashWidth * 1.6, above)) * (0.75 + 0.25 * lashes);
                    colour = mix(colour, Vec3{0.02, 0.012, 0.01}, amount * smoothstep(1.15, 0.95, std::abs(opening.x)));
                } else if (below > 0.0 && below < 0.02) {
                    colour = mix(colour, colour * Vec3{1.15, 0.75, 0.72}, (1.0 - below / 0.02) * 0.6);
                }
            }
        }

        if (mouth.across && mouth.y > mouth.top && mouth.y < mouth.bottom) {
            colour = renderMouthInside(mouth);
        }
    }

    // Hair comes last because it may cover brows, ears and backdrop. onFace decides whether the
    // hairline cuts it off.
    const HairSample hairHere = hair(u, v, onFace);
    if (hairHere.coverage > 0.0) {
        colour = mix(colour, hairHere.colour, hairHere.coverage);
    }
    return colour;
}

double encodeChannel(double linear)
{
    // A soft shoulder keeps highlights from clipping harshly before gamma.
    const double toned = linear / (1.0 + 0.18 * linear);
    return std::pow(clamp01(toned), 1.0 / 2.2);
}

struct Rgb8 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The rows go to the encoder as they are: three bytes a pixel, no padding.
static_assert(sizeof(Rgb8) == 3);

std::vector<Rgb8> renderImage()
{
    std::vector<Rgb8> pixels(static_cast<std::size_t>(imageWidth) * imageHeight);
    for (int y = 0; y < imageHeight; ++y) {
        for (int x = 0; x < imageWidth; ++x) {
            Vec3 sum;
            for (int sy = 0; sy < samplesPerAxis; ++sy) {
                for (int sx = 0; sx < samplesPerAxis; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid inside the pixel, so they favour
                    // no side.
                    const double px = x + (sx + 0.5) / samplesPerAxis;
                    const double py = y + (sy + 0.5) / samplesPerAxis;
                    sum = sum + renderSample(px, py);
                }
            }
            // Averaging happens on linear light, before the tone curve; averaging encoded values
            // would make mixed edges too dark.
            Vec3 colour = sum * (1.0 / (samplesPerAxis * samplesPerAxis));

            const double vx = (x + 0.5) / imageWidth * 2.0 - 1.0;
            const double vy = (y + 0.5) / imageHeight * 2.0 - 1.0;
            // The squared distance is 2 in the corners, so they keep about 58 percent of the light
            // and the middle keeps all of it.
            const double vignette = 1.0 - 0.42 * std::pow(clamp01((vx * vx + vy * vy) / 2.0), 1.1);
            colour = colour * vignette * 1.1;

            const std::array<double, 3> encoded{encodeChannel(colour.x), encodeChannel(colour.y),
                                                encodeChannel(colour.z)};
            // The sum of three uniform values, less its mean of 1.5, clusters round zero and stays
            // within 0.048. All channels get the same amount, so it changes brightness rather than
            // hue.
            const double grain = (unitHash(x, y, 91U) + unitHash(x, y, 92U) + unitHash(x, y, 93U) - 1.5) * 0.032;
            std::array<std::uint8_t, 3> bytes{};
            for (std::size_t channel = 0; channel < 3; ++channel) {
                // A separate seed for each channel adds a faint colour noise of up to 0.006 either
                // way.
                const double tint = (unitHash(x, y, 94U + static_cast<std::uint32_t>(channel)) - 0.5) * 0.012;
                // Grain can push a value past either end. Without the clamp, the conversion to
                // eight bits would wrap bright to dark.
                const double value = clamp01(encoded[channel] + grain + tint);
                bytes[channel] = static_cast<std::uint8_t>(std::lround(value * 255.0));
            }
            // Rows are stored from the top down, the order in which stb_image_write expects them.
            pixels[static_cast<std::size_t>(y) * imageWidth + x] = {bytes[0], bytes[1], bytes[2]};
        }
    }
    return pixels;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_photo OUTPUT.bmp\n";
        return 2;
    }
    const std::vector<Rgb8> pixels = renderImage();
    // An uncompressed 24-bit BMP, rows bottom-up, through stb_image_write.
    if (stbi_write_bmp(argv[1], imageWidth, imageHeight, 3, pixels.data()) == 0) {
        std::cerr << "make_photo: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

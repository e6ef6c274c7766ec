#include "ui/qt/fonts.h"

#include "ui/forms/text_fit.h"
#include "ui/qt/text.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QSet>

namespace vantrel::qt {

namespace {

constexpr std::string_view sansSerif = "MS Sans Serif";
constexpr std::string_view comicSans = "Comic Sans MS";
// The bitmap face is drawn from its 8-point strike, 13 pixels high.
constexpr int bitmapSansLargestPixelSize = 13;
constexpr int bitmapSansLineHeight = 13;

// The bitmap face where the system has it, as Debian's Wine fonts ship it.
bool bitmapSansAvailable()
{
    static const bool available = [] {
        if (QFontDatabase::hasFamily(toQString(sansSerif)))
            return true;
        const QString shipped = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
        return QFile::exists(shipped) && QFontDatabase::addApplicationFont(shipped) >= 0;
    }();
    return available;
}

int pixelSizeOf(const FontDesign& design)
{
    return (design.centiPoints * 96 + 3600) / 7200;
}

bool drawnInBitmapSans(const FontDesign& design)
{
    return design.face == sansSerif && pixelSizeOf(design) <= bitmapSansLargestPixelSize && !design.bold;
}

// The first family of the list the system has, by its own name. Qt sends a
// family it does not find, and one with others after it, to fontconfig for a
// sorted list of every face on the system, a millisecond at each start; alone,
// its face asks for that list only for a character it lacks. Where none is
// there the list stays, for Qt's own fallback by the style hint.
QStringList installed(const QStringList& families)
{
    static const QSet<QString> system = [] {
        const QStringList all = QFontDatabase::families();
        return QSet<QString>(all.begin(), all.end());
    }();
    for (const QString& family : families)
        if (system.contains(family))
            return {family};
    return families;
}

} // namespace

QFont toQFont(const FontDesign& design, qreal devicePixelRatio)
{
    QFont font;
    if (design.face == sansSerif) {
        // The bitmap face has one small regular size: larger, bold or scaled
        // text takes a scalable face of close metrics instead.
        if (drawnInBitmapSans(design) && devicePixelRatio == 1.0 && bitmapSansAvailable())
            font.setFamilies({toQString(sansSerif)});
        else
            font.setFamilies(
                installed({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")}));
    } else {
        // Its free stand-in next, then a sans-serif face rather than the
        // system's default, which may have serifs.
        QStringList families{toQString(design.face)};
        if (design.face == comicSans)
            families.append(QStringLiteral("Comic Neue"));
        families.append(QStringLiteral("DejaVu Sans"));
        font.setFamilies(installed(families));
    }
    font.setPixelSize(pixelSizeOf(design));
    font.setBold(design.bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int linePitch(const FontDesign& design)
{
    if (drawnInBitmapSans(design))
        return bitmapSansLineHeight;
    return QFontMetrics(toQFont(design, 1.0)).height();
}

QFont fittedFont(const QFont& font, const QString& text, QSize box)
{
    QFont fitted = font;
    const auto fits = [&](double size) {
        fitted.setPixelSize(static_cast<int>(size));
        const QFontMetrics metrics(fitted);
        // The advance holds the glyphs' sides; upright, only the ink must fit.
        return metrics.horizontalAdvance(text) <= box.width() &&
               metrics.tightBoundingRect(text).height() <= box.height();
    };
    fitted.setPixelSize(static_cast<int>(fittedSize(font.pixelSize(), WholePixelSteps, fits)));
    return fitted;
}

} // namespace vantrel::qt

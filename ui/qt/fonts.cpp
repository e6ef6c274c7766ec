#include "ui/qt/fonts.h"

#include "ui/forms/font_faces.h"
#include "ui/forms/text_fit.h"
#include "ui/qt/text.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QSet>

namespace vantrel::qt {

namespace {

// The bitmap face where the system has it, as Debian's Wine fonts ship it.
bool bitmapFaceAvailable(std::string_view face)
{
    static const bool available = [face] {
        if (QFontDatabase::hasFamily(toQString(face)))
            return true;
        const QString shipped = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
        return QFile::exists(shipped) && QFontDatabase::addApplicationFont(shipped) >= 0;
    }();
    return available;
}

QStringList families(std::string_view designed, bool withDesigned)
{
    QStringList list;
    if (withDesigned)
        list.append(toQString(designed));
    for (const std::string_view face : standInFaces(designed))
        list.append(toQString(face));
    return list;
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
    // A bitmap face draws only its own small regular size, one to one; other
    // sizes, bold and scaled text take a face that stands in for it.
    if (!isBitmapFace(design.face))
        font.setFamilies(installed(families(design.face, true)));
    else if (drawnAsBitmap(design) && devicePixelRatio == 1.0 && bitmapFaceAvailable(design.face))
        font.setFamilies({toQString(design.face)});
    else
        font.setFamilies(installed(families(design.face, false)));
    font.setPixelSize(fontPixels(design));
    font.setBold(design.bold);
    // Last, a sans-serif face rather than the system's default, which may have serifs.
    font.setStyleHint(QFont::SansSerif);
    return font;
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

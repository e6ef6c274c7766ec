#include "ui/qt/fonts.h"

#include "ui/qt/text.h"

#include <QFile>
#include <QFontDatabase>

namespace vantrel::qt {

namespace {

constexpr std::string_view sansSerif = "MS Sans Serif";
// The bitmap face has one size, the 8-point one, 13 pixels high.
constexpr int bitmapSansLargestPixelSize = 13;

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

} // namespace

QFont toQFont(const FontDesign& design)
{
    const int pixelSize = (design.centiPoints * 96 + 3600) / 7200;
    QFont font;
    if (design.face == sansSerif) {
        // Where only the small regular bitmap face exists, larger or bold text
        // takes a scalable face of close metrics: the bitmap cannot be emboldened.
        if (pixelSize <= bitmapSansLargestPixelSize && !design.bold && bitmapSansAvailable())
            font.setFamilies({toQString(sansSerif)});
        else
            font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    } else {
        font.setFamilies({toQString(design.face)});
    }
    font.setPixelSize(pixelSize);
    font.setBold(design.bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace vantrel::qt

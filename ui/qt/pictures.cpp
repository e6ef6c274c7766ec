#include "ui/qt/pictures.h"

namespace vantrel::qt {

// The pictures are compiled into the program; the icon's images are also kept
// as PNG so that showing them needs no image plug-in.
QPixmap pictureOf(Picture picture)
{
    switch (picture) {
    case Picture::Smiley: return QPixmap(QStringLiteral(":/vantrel/icons/smiley-32.png"));
    case Picture::Photograph: return QPixmap(QStringLiteral(":/vantrel/images/grimace.bmp"));
    case Picture::None: break;
    }
    return {};
}

QIcon iconOf(Picture picture)
{
    QIcon icon;
    if (picture == Picture::Smiley) {
        icon.addFile(QStringLiteral(":/vantrel/icons/smiley-16.png"), QSize(16, 16));
        icon.addFile(QStringLiteral(":/vantrel/icons/smiley-32.png"), QSize(32, 32));
    }
    return icon;
}

} // namespace vantrel::qt

/*
 * Looks up a design's picture as a pixmap or an icon, null where there is none.
 */
#pragma once

#include "ui/forms/form_design.h"

#include <QIcon>
#include <QPixmap>

namespace vantrel::qt {

QPixmap pictureOf(Picture picture);
QIcon iconOf(Picture picture);

} // namespace vantrel::qt

#pragma once

#include "ui/forms/form_design.h"

#include <QIcon>
#include <QPixmap>

namespace vantrel::qt {

QPixmap pictureOf(Picture picture);
QIcon iconOf(Picture picture);
// What a screen reader calls the picture.
QString nameOf(Picture picture);

} // namespace vantrel::qt

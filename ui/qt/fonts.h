#pragma once

#include "ui/forms/form_design.h"

#include <QFont>
#include <QSize>
#include <QString>

namespace vantrel::qt {

// The nearest font this system has to the one designed, for text drawn at this
// device pixel ratio: the bitmap face only where it is drawn one to one.
QFont toQFont(const FontDesign& design, qreal devicePixelRatio);

// The font at its own size if the text fits the box on one line, else at the
// largest size at which it does: a text is never cut off nor wrapped.
QFont fittedFont(const QFont& font, const QString& text, QSize box);

} // namespace vantrel::qt

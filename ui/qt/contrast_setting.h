#pragma once

#include "ui/forms/contrast.h"

#include <functional>

class QObject;

namespace vantrel::qt {

// Whether the player asked the desktop for high contrast, told to `asked`: at
// once where GTK_THEME names a high-contrast theme, and when the desktop
// portal answers that its contrast setting is high. The portal is asked once
// the event loop runs, without waiting for its answer, and only on a session
// bus that exists, so that the window never waits for it; the answer goes to
// `context`'s thread.
void askForContrast(QObject* context, const std::function<void(Contrast)>& asked);

} // namespace vantrel::qt

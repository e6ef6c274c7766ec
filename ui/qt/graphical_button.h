#pragma once

#include "ui/forms/contrast.h"
#include "ui/forms/controls.h"

#include <QAbstractButton>

#include <optional>
#include <string_view>

namespace vantrel::qt {

// The widget of a command button in graphical style: its face is painted in
// its BackColor, whatever widget style the platform uses, with a raised edge, a
// focus mark and a caption that stays readable when the button is disabled.
class GraphicalButton final : public QAbstractButton {
public:
    GraphicalButton(QWidget* parent, Colour backColour);

    void setCaption(std::string_view text);
    void setBackColour(Colour colour);
    // The window's look: with a frame, the system's colours and the frame in place of the raised edge.
    void setLook(const ControlLook& look);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintInContrast(QPainter& painter);

    Colour m_backColour;
    std::optional<ControlLook> m_contrastLook;
};

} // namespace vantrel::qt

#pragma once

#include "ui/forms/controls.h"

#include <QAbstractButton>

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Colour m_backColour;
};

} // namespace vantrel::qt

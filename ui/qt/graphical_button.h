#pragma once

#include "ui/controls.h"

#include <QAbstractButton>

namespace vantrel::qt {

// A command button in graphical style: its face is painted in its BackColor,
// whatever widget style the platform uses, with a raised edge, a focus mark and
// a caption that stays readable when the button is disabled.
class GraphicalButton final : public QAbstractButton, public CommandButton {
public:
    GraphicalButton(QWidget* parent, Colour backColor, QString accessibleBaseName);

    void setCaption(std::string_view text) override;
    void setBackColor(Colour colour) override;
    void setEnabled(bool enabled) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibleName();

    Colour m_backColor;
    QString m_accessibleBaseName;
};

} // namespace vantrel::qt

/*
 * Joins Qt widgets to the program's control interfaces: the label and the image can be handled as
 * either, while the line is a widget alone.
 */
#pragma once

// The label, image and line controls on Qt widgets.

#include "ui/controls.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace vantrel::qt {

class TextLabel final : public QLabel, public Label {
public:
    using QLabel::QLabel;
    void setCaption(std::string_view text) override;
};

class PictureImage final : public QWidget, public Image {
public:
    PictureImage(QWidget* parent, QPixmap picture, bool stretch);
    // This also overrides QWidget's virtual function, so Qt's show() and hide() arrive here too.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_stretch;
};

class LineShape final : public QWidget {
public:
    LineShape(QWidget* parent, QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

} // namespace vantrel::qt

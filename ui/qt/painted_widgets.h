#pragma once

// The widgets that an image and a line are painted on.

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace vantrel::qt {

class PictureWidget final : public QWidget {
public:
    PictureWidget(QWidget* parent, QPixmap picture, bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_stretch;
};

class LineWidget final : public QWidget {
public:
    LineWidget(QWidget* parent, QColor colour);
    void setColour(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

} // namespace vantrel::qt

#pragma once

#include <QFont>
#include <QLabel>

namespace vantrel::qt {

// A label's text on one line in the designed font, or in the largest size of
// it that fits the label where the face this system has is wider.
class FittedLabel final : public QLabel {
public:
    FittedLabel(QWidget* parent, const QFont& designFont);

    void setCaption(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refit();
    void fit();

    QFont m_designFont;
    bool m_painted = false;
    bool m_fitPending = false;
};

} // namespace vantrel::qt

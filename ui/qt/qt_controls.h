#pragma once

// The controls of a window on Qt widgets: each is made from its design record
// on the window's client area and carries out the control operations on its
// widget. The widget belongs to its parent; the control only points at it.

#include "ui/forms/contrast.h"
#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"

class QAbstractButton;
class QLabel;
class QWidget;

namespace vantrel::qt {

class FittedLabel;
class GraphicalButton;
class LineWidget;

class QtControl {
public:
    explicit QtControl(QWidget* widget) : m_widget(widget) {}
    virtual ~QtControl() = default;
    QtControl(const QtControl&) = delete;
    QtControl& operator=(const QtControl&) = delete;

    QWidget* widget() const { return m_widget; }
    // Shows the control in a look of the window's (ui/forms/contrast.h); a picture has none.
    virtual void showLook(const ControlLook& look);

private:
    QWidget* m_widget;
};

class QtButton final : public QtControl, public CommandButton {
public:
    QtButton(QWidget* parent, const ControlDesign& design);

    void setCaption(std::string_view text) override;
    void setBackColour(Colour colour) override;
    void setEnabled(bool enabled) override;

    QAbstractButton* button() const;
    void showLook(const ControlLook& look) override;

private:
    QtButton(GraphicalButton* button, const ControlDesign& design);

    GraphicalButton* m_button;
    const ControlDesign& m_design;
};

class QtLabel final : public QtControl, public Label {
public:
    QtLabel(QWidget* parent, const ControlDesign& design);

    void setCaption(std::string_view text) override;
    void setVisible(bool visible) override;
    void showLook(const ControlLook& look) override;

private:
    QtLabel(FittedLabel* label, const ControlDesign& design);

    FittedLabel* m_label;
    const ControlDesign& m_design;
};

class QtImage final : public QtControl, public Image {
public:
    QtImage(QWidget* parent, const ControlDesign& design);

    void setVisible(bool visible) override;
};

class QtLine final : public QtControl {
public:
    QtLine(QWidget* parent, const ControlDesign& design);
    void showLook(const ControlLook& look) override;

private:
    explicit QtLine(LineWidget* line);

    LineWidget* m_line;
};

} // namespace vantrel::qt

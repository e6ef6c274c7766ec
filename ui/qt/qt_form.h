#pragma once

#include "ui/form_runtime.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QAction;

namespace vantrel::qt {

// The client area of a window, with the image that backs it: what the window
// prints goes into the image, so it is still there after the window was covered.
class FormCanvas final : public QWidget {
public:
    FormCanvas(QWidget* parent, QSize size, QColor textColour, const QFont& font);
    void print(std::string_view text);
    const QImage& backing() const { return m_backing; }
    int lineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_backing;
    QColor m_textColour;
    QFont m_font;
    int m_currentY = 0;
};

// One window built from its design.
class QtForm final : public QWidget, public FormWindow {
public:
    QtForm(const FormDesign& design, FormEvents& events, Program& program);

    void setVisible(bool visible) override;
    void print(std::string_view text) override;
    CommandButton& button(ControlId id, std::int16_t index) override;
    Label& label(ControlId id) override;
    Image& image(ControlId id) override;

    const FormDesign& design() const { return m_design; }
    FormEvents& events() const { return m_events; }
    FormCanvas* canvas() const { return m_canvas; }
    QWidget* widget(ControlId id, std::int16_t index = NotInArray) const;
    QAction* action(ControlId id) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A control built from the design record at the same position.
    struct Control {
        QWidget* widget = nullptr;
        CommandButton* button = nullptr;
        Label* label = nullptr;
        Image* image = nullptr;
    };
    struct MenuItem {
        ControlId id;
        QAction* action;
    };

    void buildControls();
    void buildMenu();
    void setTabOrder();
    const Control& control(ControlId id, std::int16_t index) const;

    const FormDesign& m_design;
    FormEvents& m_events;
    Program& m_program;
    FormCanvas* m_canvas = nullptr;
    std::vector<Control> m_controls;
    std::vector<MenuItem> m_menu;
    bool m_shownBefore = false;
};

} // namespace vantrel::qt

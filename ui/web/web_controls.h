#pragma once

// The controls of a window on the page: each carries out the control
// operations on its own element.

#include "ui/forms/controls.h"
#include "ui/forms/form_design.h"
#include "ui/web/page.h"

#include <string_view>

namespace vantrel::web {

// A <button>, named as the form library names it ("Top left cell: X").
class WebButton final : public CommandButton {
public:
    WebButton(Element element, const ControlDesign& design) : m_element(element), m_design(design) {}

    void setCaption(std::string_view text) override;
    void setBackColour(Colour colour) override;
    void setEnabled(bool enabled) override;

private:
    Element m_element;
    const ControlDesign& m_design;
};

class WebLabel final : public Label {
public:
    explicit WebLabel(Element element) : m_element(element) {}

    void setCaption(std::string_view text) override;
    void setVisible(bool visible) override;

private:
    Element m_element;
};

class WebImage final : public Image {
public:
    explicit WebImage(Element element) : m_element(element) {}

    void setVisible(bool visible) override;

private:
    Element m_element;
};

} // namespace vantrel::web

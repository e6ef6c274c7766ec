#pragma once

// The controls of a window on the page: each carries out the control
// operations on its own element.

#include "ui/forms/controls.h"
#include "ui/web/page.h"

#include <string_view>

namespace vantrel::web {

// A <button>; a board cell's accessible name tells what it holds ("Top left cell: X").
class WebButton final : public CommandButton {
public:
    WebButton(Element element, std::string_view accessibleName);

    void setCaption(std::string_view text) override;
    void setBackColor(Colour colour) override;
    void setEnabled(bool enabled) override;

private:
    Element m_element;
    std::string_view m_accessibleName;
};

// Text that a screen reader announces politely when it changes.
class WebLabel final : public Label {
public:
    explicit WebLabel(Element element) : m_element(element) {}

    void setCaption(std::string_view text) override;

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

#pragma once

// One window on the page, built from its design: a panel with its menu bar
// and its client area, or a tool window with a small title bar of its own.

#include "ui/forms/form_window.h"
#include "ui/forms/menu_tree.h"
#include "ui/web/page.h"
#include "ui/web/web_controls.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::web {

class WebForm final : public FormWindow, private ControlMaker {
public:
    // `number` is how the page names this window when it delivers an event;
    // `liveRegion` is the page's one polite live region, which says its announcements.
    WebForm(const FormDesign& design, FormEvents& events, ProgramSession& session, int number, Element liveRegion);

    void print(std::string_view text) override;
    void setCaption(std::string_view caption) override;
    // In `delay`, the handlers get a click on `id`; a second request for the id replaces the first.
    void clickAfter(std::chrono::milliseconds delay, ControlId id) const;

private:
    void showWindow(bool visible) override;
    bool windowShown() const override { return m_visible; }
    void speak(std::string_view sentence) override;
    ScreenRect workArea() const override;
    ScreenRect clientRect() override;
    FrameMargins frameMargins() override { return {}; } // the page draws a tool window's title bar inside its box
    void moveClientTo(ScreenPoint place) override;
    bool hasFocus(std::size_t record) const override;
    void setFocus(std::optional<std::size_t> record) override;
    void showLook(std::size_t record, const ControlLook& look) override;
    void showWindowLook(const ControlLook& look) override;
    void showMenuItem(const MenuDesign& item, const MenuItemState& state) override;

    CommandButton& makeButton(const ControlDesign& design) override;
    Label& makeLabel(const ControlDesign& design) override;
    Image& makeImage(const ControlDesign& design) override;
    void makeLine(const ControlDesign& design) override;

    Element makeControl(std::string_view tag, std::string_view className, const ControlDesign& design);
    void buildTitleBar();
    void buildMenu();
    // A menu's or a submenu's items, in a popup of `holder` after the item that opens it.
    void buildPopup(Element holder, const MenuEntry& menu, std::string_view className);
    void setUpItem(Element element, const MenuDesign& item, std::string_view role) const;
    void bindKeys() const;
    // The element of a design record's command button, label or line.
    std::optional<Element> elementAt(std::size_t record) const;
    void keep(const ControlDesign& control, Element element);

    int m_number;
    Element m_liveRegion;
    Element m_window;
    Element m_client;
    std::optional<Element> m_firstControl;
    std::optional<Element> m_title; // a tool window's
    std::optional<Element> m_canvas;
    std::optional<Element> m_printedText;
    int m_textTop = 0;
    std::vector<std::unique_ptr<WebButton>> m_buttons;
    std::vector<std::unique_ptr<WebLabel>> m_labels;
    std::vector<std::unique_ptr<WebImage>> m_images;
    std::vector<std::pair<std::size_t, Element>> m_elements;        // by design record
    std::vector<std::pair<const MenuDesign*, Element>> m_menuItems; // the items that can be chosen
    bool m_visible = false;
};

} // namespace vantrel::web

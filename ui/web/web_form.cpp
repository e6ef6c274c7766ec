/*
 * Builds one window's elements on the page from its design, then carries the form library's later
 * changes to them. The constructor makes a hidden window with its client area, adds a title bar or
 * sets the document's title, adds any menu, binds the keys, and has buildControls create the
 * controls through the maker methods. Buttons, labels and lines are remembered by their position
 * in the design's controls, and focus and look changes find them by it. Clicks, commands and keys
 * are registered under the window's number, by which the page says whose they are.
 */
#include "ui/web/web_form.h"

#include "ui/forms/accessible_names.h"
#include "ui/forms/control_geometry.h"
#include "ui/forms/font_faces.h"
#include "ui/forms/form_texts.h"
#include "ui/forms/key_table.h"
#include "ui/forms/menu_tree.h"
#include "ui/forms/tab_order.h"
#include "ui/web/css.h"
#include "ui/web/page_calls.h"

#include <algorithm>
#include <string>

namespace vantrel::web {

namespace {

// A picture's file, with a finer one for denser screens.
struct PictureFiles {
    std::string_view source;
    // Empty when there is only one file; makeImage then sets no srcset.
    std::string_view sourceSet;
};

PictureFiles pictureFiles(Picture picture)
{
    switch (picture) {
    // With the 1x and 2x entries the browser can take the 128 file on a screen with two device
    // pixels to each CSS pixel.
    case Picture::Smiley: return {"pictures/smiley-64.png", "pictures/smiley-64.png 1x,pictures/smiley-128.png 2x"};
    case Picture::Photograph: return {"pictures/grimace.png", {}};
    case Picture::None: break;
    }
    return {};
}

std::string_view textAlign(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left: return "left";
    case Alignment::Right: return "right";
    case Alignment::Centre: return "center";
    }
    return "left";
}

PixelRect pixelRect(const ControlDesign& design)
{
    return controlRect(design, designPixels);
}

// The first character of a text, its length read from the lead byte: "é" is C3 A9 in UTF-8, and C3
// lies between C0 and DF, so two bytes are taken. A character cut short gives what is left of it,
// and a stray continuation byte counts as one.
std::string_view utf8Character(std::string_view text)
{
    if (text.empty())
        return text;
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(0, std::min(length, text.size()));
}

bool isToolWindow(const FormDesign& design)
{
    return design.borderStyle == BorderStyle::FixedToolWindow;
}

Element makeWindow(const FormDesign& design)
{
    Element window = Element::body().append(isToolWindow(design) ? "div" : "main");
    // Hidden until showWindow(true), so the player doesn't see a half-built window; m_visible
    // starts as false to match.
    window.setFlag(Flag::Hidden, true);
    if (isToolWindow(design)) {
        window.setAttribute("class", "window tool");
        window.setAttribute("role", "dialog");
        window.setAttribute("aria-label", design.caption);
    } else {
        window.setAttribute("class", "window");
        window.setAttribute("aria-label", design.caption);
    }
    return window;
}

// A caption as it reads, without the mark of its access key.
std::string withoutAccessMark(std::string_view caption)
{
    std::string text(caption);
    // Only the first mark goes: "E&xit" becomes "Exit".
    if (const std::size_t mark = text.find('&'); mark != std::string::npos)
        text.erase(mark, 1);
    return text;
}

// A caption with its access key ('&' before the letter) underlined.
void setMenuCaption(Element item, std::string_view caption)
{
    const std::size_t mark = caption.find('&');
    // Without a mark, or with nothing after it, there is no key to underline: the caption is shown
    // unchanged and data-key is not set.
    if (mark == std::string_view::npos || mark + 1 >= caption.size()) {
        item.setText(caption);
        return;
    }
    // The whole character after the mark, whatever its length in UTF-8; the page lower-cases it.
    const std::string_view key = utf8Character(caption.substr(mark + 1));
    // "E&xit" has its mark at 1, so the three parts are "E", an underlined "x" and "it"; the mark
    // itself is in none of them.
    item.append("span").setText(caption.substr(0, mark));
    item.append("u").setText(key);
    item.append("span").setText(caption.substr(mark + 1 + key.size()));
    item.setAttribute("data-key", key);
}

} // namespace

// m_client is appended to m_window, so m_window must stay declared before it in the class: members
// are initialised in the order of declaration, whatever the order here. The parameter hides the
// base's design() in this constructor, hence the qualified calls.
WebForm::WebForm(const FormDesign& design, FormEvents& events, ProgramSession& session, int number, Element liveRegion)
    : FormWindow(design, events, session), m_number(number), m_liveRegion(liveRegion),
      m_window(makeWindow(FormWindow::design())), m_client(m_window.append("div"))
{
    m_client.setAttribute("class", "client");
    m_client.setStyle("width", std::to_string(designPixels(design.clientWidth)) + "px");
    m_client.setStyle("height", std::to_string(designPixels(design.clientHeight)) + "px");
    m_client.setStyle("background-color", cssColour(design.backColour));
    m_client.setStyle("color", cssColour(design.foreColour));
    if (isToolWindow(design))
        buildTitleBar();
    else
        setDocumentTitle(FormWindow::design().caption);
    if (!design.menu.empty())
        buildMenu();
    bindKeys();
    // Needs m_client in place, since makeControl appends each control to it.
    buildControls(*this);
}

void WebForm::bindKeys() const
{
    // The page hands this index back in vantrel_key, so it has to go on meaning the same entry of
    // keys() for as long as the window is used.
    for (std::size_t binding = 0; binding < keys().size(); ++binding)
        m_window.bindKey(keyNames(keys()[binding].chord), m_number, static_cast<int>(binding));
}

void WebForm::clickAfter(std::chrono::milliseconds delay, ControlId id) const
{
    // The page tells pending clicks apart by window number and id together, so equal ids in two
    // windows don't put each other off.
    page_click_after(m_number, id, static_cast<int>(delay.count()));
}

void WebForm::buildTitleBar()
{
    // The client area already exists, so the bar is put in front of it rather than appended.
    const Element bar = m_window.insertBefore("div", m_client);
    bar.setAttribute("class", "title");
    // Kept for setCaption, which dereferences m_title for tool windows alone; no other window has
    // one.
    m_title = bar.append("span");
    m_title->setText(design().caption);
    const Element close = bar.append("button");
    close.setAttribute("type", "button");
    close.setAttribute("class", "close");
    close.setAttribute("aria-label", translatedText(CloseBoxName));
    // Takes the close box out of the Tab order; it can still be clicked.
    close.setAttribute("tabindex", "-1");
    m_window.attach(Behaviour::ToolWindow, m_number);
}

void WebForm::setUpItem(Element element, const MenuDesign& item, std::string_view role) const
{
    element.setAttribute("type", "button");
    element.setAttribute("role", role);
    element.setAttribute("tabindex", "-1");
    // The caption goes in before the shortcut, which is appended below and so stands after it.
    setMenuCaption(element, item.caption);
    if (!item.hint.empty()) {
        element.setAttribute("title", item.hint);
        element.setAttribute("aria-description", item.hint);
    }
    // The item's own shortcut shown beside it; a second key only to assistive technology.
    std::string allKeys;
    for (const KeyBinding& key : keys()) {
        if (key.id != item.id || (key.effect != KeyEffect::MenuCommand && key.effect != KeyEffect::KeyCommand))
            continue;
        // aria-keyshortcuts takes alternatives separated by spaces: bindings named "Control+Z" and
        // "F2" give "Control+Z F2".
        allKeys += (allKeys.empty() ? "" : " ") + std::string(keyNames(key.chord));
        if (key.effect != KeyEffect::MenuCommand)
            continue;
        const Element shown = element.append("span");
        shown.setAttribute("class", "keys");
        // Assistive technology gets the keys from aria-keyshortcuts, so the visible text is kept
        // from being read as part of the item's name.
        shown.setAttribute("aria-hidden", "true");
        shown.setText(shortcutText(key.chord));
    }
    if (!allKeys.empty())
        element.setAttribute("aria-keyshortcuts", allKeys);
}

void WebForm::buildMenu()
{
    const Element bar = m_window.insertBefore("div", m_client);
    bar.setAttribute("class", "menubar");
    bar.setAttribute("role", "menubar");
    for (const MenuEntry& menu : menuTree(design())) {
        const Element holder = bar.append("div");
        holder.setAttribute("class", "menu");
        buildPopup(holder, menu, "popup");
    }
    // Attached after the loop, when the bar holds all its menus.
    bar.attach(Behaviour::MenuBar, m_number);
}

// Puts an opener and its hidden popup into the holder, then fills the popup. A submenu gets a
// holder of its own inside the popup and the same treatment by recursion, which ends at entries
// that hold no further submenu.
void WebForm::buildPopup(Element holder, const MenuEntry& menu, std::string_view className)
{
    const Element opener = holder.append("button");
    setUpItem(opener, *menu.item, "menuitem");
    opener.setAttribute("aria-haspopup", "menu");
    opener.setAttribute("aria-expanded", "false");
    const Element popup = holder.append("div");
    popup.setAttribute("class", className);
    popup.setAttribute("role", "menu");
    // An aria-label is read as plain text, so the '&' has to come out; the opener's own caption
    // shows it as an underline instead.
    popup.setAttribute("aria-label", withoutAccessMark(menu.item->caption));
    popup.setFlag(Flag::Hidden, true);
    for (const MenuEntry& entry : menu.entries) {
        const MenuDesign& item = *entry.item;
        switch (item.kind) {
        case MenuKind::Separator: popup.append("div").setAttribute("role", "separator"); break;
        case MenuKind::Submenu: {
            const Element submenu = popup.append("div");
            submenu.setAttribute("class", "submenu");
            buildPopup(submenu, entry, "flyout");
            break;
        }
        case MenuKind::Command:
        case MenuKind::Check:
        case MenuKind::Radio: {
            const Element element = popup.append("button");
            element.deliverCommands(m_number, item.id);
            setUpItem(element, item,
                      item.kind == MenuKind::Check   ? "menuitemcheckbox"
                      : item.kind == MenuKind::Radio ? "menuitemradio"
                                                     : "menuitem");
            // The pointer is kept after the tree that buildMenu walks is gone, so the MenuDesign
            // must live outside that tree and as long as this window.
            m_menuItems.emplace_back(&item, element);
            // Gives the item its first aria-disabled and, for a check or radio item, aria-checked.
            // It must follow the line above, because showMenuItem finds elements through
            // m_menuItems.
            showMenuItem(item, {});
            break;
        }
        }
    }
}

void WebForm::showMenuItem(const MenuDesign& item, const MenuItemState& state)
{
    // The loop runs on after a match, so items that share an id all show the same state.
    for (const auto& [shown, element] : m_menuItems) {
        if (shown->id != item.id)
            continue;
        // A greyed item stays in the arrows' way, as menus have it; the page refuses to choose it.
        element.setAttribute("aria-disabled", state.enabled ? "false" : "true");
        if (item.kind == MenuKind::Check || item.kind == MenuKind::Radio)
            element.setAttribute("aria-checked", state.checked ? "true" : "false");
    }
}

Element WebForm::makeControl(std::string_view tag, std::string_view className, const ControlDesign& design)
{
    Element element = m_client.append(tag);
    // print puts its canvas in front of this element, which keeps printed text behind the
    // controls.
    if (!m_firstControl)
        m_firstControl = element;
    element.setAttribute("class", className);
    // Replaces the element's whole inline style, so it must come before the setStyle calls in the
    // maker methods; set later, it would wipe out their fonts and colours.
    element.setAttribute("style", cssBox(pixelRect(design)));
    element.setFlag(Flag::Hidden, !design.visible);
    return element;
}

CommandButton& WebForm::makeButton(const ControlDesign& design)
{
    const Element element = makeControl("button", "button", design);
    element.setAttribute("type", "button");
    // Leaves the button clickable but out of the Tab order.
    if (!takesFocus(design))
        element.setAttribute("tabindex", "-1");
    element.setStyle("font", cssFont(design.font));
    element.setStyle("color", cssColour(design.foreColour));
    // Only a graphical button shows the back colour of its design; the others get the common
    // button face.
    element.setStyle("background-color", cssColour(design.graphical ? design.backColour : ButtonFace));
    element.deliverClicks(m_number, design.id, design.index);
    element.attach(Behaviour::FitText);
    keep(design, element);
    // The caller gets a reference to the button, which stays good when the vector grows because
    // each button is allocated on its own. The button in turn refers to the design record, which
    // must outlive it.
    auto& button = *m_buttons.emplace_back(std::make_unique<WebButton>(element, design));
    // Goes through setCaption so that the text and the aria-label are set together.
    button.setCaption(design.caption);
    return button;
}

Label& WebForm::makeLabel(const ControlDesign& design)
{
    const Element element = makeControl("div", "label", design);
    element.setStyle("font", cssFont(design.font));
    element.setStyle("color", cssColour(design.foreColour));
    element.setStyle("background-color", cssColour(design.backColour));
    element.setStyle("text-align", textAlign(design.alignment));
    element.attach(Behaviour::FitText);
    keep(design, element);
    auto& label = *m_labels.emplace_back(std::make_unique<WebLabel>(element));
    label.setCaption(design.caption);
    return label;
}

Image& WebForm::makeImage(const ControlDesign& design)
{
    const Element element = makeControl("img", design.stretch ? "image" : "image natural", design);
    const PictureFiles files = pictureFiles(design.picture);
    element.setAttribute("src", files.source);
    if (!files.sourceSet.empty())
        element.setAttribute("srcset", files.sourceSet);
    element.setAttribute("alt", accessibleName(design, {}));
    // Images are not passed to keep, so elementAt finds none for their records and showLook leaves
    // them alone.
    return *m_images.emplace_back(std::make_unique<WebImage>(element));
}

void WebForm::makeLine(const ControlDesign& design)
{
    const Element element = makeControl("div", "line", design);
    // A line is a box filled with its foreground colour, which is why showLook paints its
    // background with the text colour.
    element.setStyle("background-color", cssColour(design.foreColour));
    keep(design, element);
}

void WebForm::showWindow(bool visible)
{
    m_visible = visible;
    m_window.setFlag(Flag::Hidden, !visible);
}

ScreenRect WebForm::workArea() const
{
    const std::array<int, 4> box = viewport();
    return {box[0], box[1], box[2], box[3]};
}

ScreenRect WebForm::clientRect()
{
    // The whole box, title bar included, stands for the client area; frameMargins reports no
    // margins, so the two agree.
    const std::array<int, 4> box = m_window.windowBox();
    return {box[0], box[1], box[2], box[3]};
}

void WebForm::moveClientTo(ScreenPoint place)
{
    // The main window stands where the page's style sheet lays it out, as large as the viewport allows.
    if (isToolWindow(design()))
        m_window.placeWindow(place.x, place.y);
}

void WebForm::keep(const ControlDesign& control, Element element)
{
    // The record number is the distance from the start of the design's array, 2 for the third
    // control. The reference must therefore be to an element of design().controls, never to a
    // copy.
    m_elements.emplace_back(static_cast<std::size_t>(&control - design().controls.data()), element);
}

std::optional<Element> WebForm::elementAt(std::size_t record) const
{
    for (const auto& [at, element] : m_elements)
        if (at == record)
            return element;
    return std::nullopt;
}

bool WebForm::hasFocus(std::size_t record) const
{
    const std::optional<Element> button = elementAt(record);
    return button && button->hasFocus();
}

void WebForm::setFocus(std::optional<std::size_t> record)
{
    // With no record, or one that has no element kept, the window itself takes the focus.
    const std::optional<Element> button = record ? elementAt(*record) : std::nullopt;
    (button ? *button : m_window).focus();
}

void WebForm::showLook(std::size_t record, const ControlLook& look)
{
    const std::optional<Element> element = elementAt(record);
    if (!element)
        return;
    if (design().controls[record].kind == ControlKind::Line) {
        element->setStyle("background-color", cssColour(look.text));
        return;
    }
    element->setStyle("background-color", cssColour(look.face));
    element->setStyle("color", cssColour(look.text));
    // The style sheet draws the frames of forced colours; a marked button's heavy one is the module's word.
    if (design().controls[record].kind == ControlKind::CommandButton)
        element->setAttribute("class", look.frame > ContrastFrame ? "button marked" : "button");
}

void WebForm::showWindowLook(const ControlLook& look)
{
    m_client.setStyle("background-color", cssColour(look.face));
    m_client.setStyle("color", cssColour(look.text));
}

void WebForm::setCaption(std::string_view caption)
{
    if (isToolWindow(design()))
        m_title->setText(caption);
    else
        setDocumentTitle(caption);
}

void WebForm::speak(std::string_view sentence)
{
    m_liveRegion.speak(sentence);
}

void WebForm::print(std::string_view text)
{
    const int lineHeight = linePitchPixels(design().font);
    // An empty text draws nothing and makes no canvas, but still moves the next line down.
    if (!text.empty()) {
        if (!m_canvas) {
            // Behind the controls, as text printed on a window is; the same
            // lines as text, in order, for screen readers.
            m_canvas = m_firstControl ? m_client.insertBefore("canvas", *m_firstControl) : m_client.append("canvas");
            m_canvas->setAttribute("class", "printed");
            m_canvas->setAttribute("aria-hidden", "true");
            m_canvas->setStyle("font", cssFont(design().font));
            // Placed before the canvas, so the client area holds the readable lines, then the
            // canvas, then the controls.
            m_printedText = m_client.insertBefore("div", *m_canvas);
            m_printedText->setAttribute("class", "printed-text");
        }
        m_canvas->print(text, m_textTop, lineHeight, printRoom(design(), m_textTop, lineHeight, designPixels));
        m_printedText->append("p").setText(text);
    }
    // With a line height of 16, printing "a", "" and "b" draws at 0 and 32 and leaves the next
    // line at 48.
    m_textTop += lineHeight;
}

} // namespace vantrel::web

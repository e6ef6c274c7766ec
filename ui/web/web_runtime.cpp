/*
 * Passes the player's actions from the page to the forms. The extern "C" functions find the one
 * runtime through current(), and its methods turn the page's form number into a WebForm with
 * formAt before delivering anything. That number is the form's place in m_forms, handed out by
 * createForm, so the list only grows and keeps its order. The forms share m_session; once it has
 * ended, formAt gives null and later events are dropped.
 */
#include "ui/web/web_runtime.h"

#include "ui/forms/button_look.h"
#include "ui/forms/failure_message.h"
#include "ui/forms/form_runtime.h"
#include "ui/forms/form_texts.h"
#include "ui/forms/text_fit.h"
#include "ui/web/css.h"
#include "ui/web/page.h"
#include "ui/web/page_calls.h"

#include <string>

namespace vantrel::web {

namespace {

// The exported functions are given no object, so they reach the runtime through this; null before
// the constructor and after the destructor.
WebRuntime* theRuntime = nullptr;

// The graphical button's measures, for the style sheet. The dotted focus mark
// is an outline one pixel wide, set in from the edge by its offset.
void setButtonLook()
{
    using namespace button_look;
    const auto pixels = [](int count) { return std::to_string(count) + "px"; };
    const Element body = Element::body();
    body.setStyle("--pressed-shift", pixels(pressedShift));
    body.setStyle("--engraving-shift", pixels(engravingShift));
    body.setStyle("--engraved-text", cssColour(engravedText));
    // A negative offset moves the outline inwards, and its own pixel counts: an inset of 3 gives
    // -4px, which leaves three pixels clear outside the mark.
    body.setStyle("--focus-offset", pixels(-(focusInset + 1)));
}

} // namespace

WebRuntime::WebRuntime() : m_liveRegion(Element::liveRegion())
{
    theRuntime = this;
    setTextFit();
    // The page's own failures, of its script, in the same sentence as the module's.
    setFailureSentence(translatedText(FailureOpening), FailureClosing);
    setEnding(translatedText(EndedSentence), translatedText(PlayAgainCaption));
    // Gives the contrast as it is now; a later change comes through vantrel_contrast.
    m_contrast = page_watch_contrast() != 0 ? Contrast::High : Contrast::AsDesigned;
    setButtonLook();
}

WebRuntime::~WebRuntime()
{
    // A runtime made since then has put itself here and must stay.
    if (theRuntime == this)
        theRuntime = nullptr;
}

WebRuntime* WebRuntime::current()
{
    return theRuntime;
}

FormWindow& WebRuntime::createForm(const FormDesign& design, FormEvents& events)
{
    // Taken before the form is added, so the first form is 0 and the number is its index.
    const int number = static_cast<int>(m_forms.size());
    // Each form has its own allocation, so the reference returned stays good when the vector
    // grows.
    WebForm& form = *m_forms.emplace_back(std::make_unique<WebForm>(design, events, m_session, number, m_liveRegion));
    form.setContrast(m_contrast);
    return form;
}

// The window is found by its address; one that this runtime did not create gets no click.
void WebRuntime::after(std::chrono::milliseconds delay, FormWindow& window, ControlId id)
{
    for (const auto& form : m_forms)
        if (form.get() == &window)
            form->clickAfter(delay, id);
}

void WebRuntime::start(FormWindow& mainWindow)
{
    mainWindow.setVisible(true);
}

// An event that arrives after the end is dropped before its number is looked at. With two forms, 0
// and 1 are found, while 2 or -1 fails the session.
WebForm* WebRuntime::formAt(int form)
{
    if (m_session.ended())
        return nullptr;
    if (form < 0 || static_cast<std::size_t>(form) >= m_forms.size()) {
        m_session.fail("an event for a window that does not exist");
        return nullptr;
    }
    return m_forms[static_cast<std::size_t>(form)].get();
}

void WebRuntime::click(int form, int id, int index)
{
    if (WebForm* window = formAt(form))
        window->deliverClick(static_cast<ControlId>(id), static_cast<std::int16_t>(index));
}

void WebRuntime::command(int form, int id)
{
    if (WebForm* window = formAt(form))
        window->deliverMenuCommand(static_cast<ControlId>(id));
}

void WebRuntime::key(int form, int binding)
{
    // A binding outside the table is ignored, unlike a wrong form number: of four keys, 0 to 3 are
    // pressed, 4 and -1 do nothing.
    if (WebForm* window = formAt(form); window && binding >= 0) {
        const auto at = static_cast<std::size_t>(binding);
        if (at < window->keys().size())
            window->pressKey(window->keys()[at].chord);
    }
}

void WebRuntime::dueClick(int form, int id)
{
    if (WebForm* window = formAt(form))
        window->deliverDueClick(static_cast<ControlId>(id));
}

void WebRuntime::closeBox(int form)
{
    if (WebForm* window = formAt(form))
        window->pressCloseBox();
}

void WebRuntime::setContrast(Contrast contrast)
{
    // Kept for the forms still to be created, which take it in createForm.
    m_contrast = contrast;
    for (const auto& form : m_forms)
        form->setContrast(contrast);
}

void WebRuntime::stopRunning()
{
    endPage();
}

// The page says it in the one failure sentence (setFailureSentence).
void WebRuntime::stopFailing(std::string_view message)
{
    failPage(message);
}

} // namespace vantrel::web

extern "C" {

// The page calls these for the player's actions; page.js exports nothing else to the module.
__attribute__((used)) void vantrel_click(int form, int id, int index)
{
    // With no runtime alive the event is dropped.
    if (vantrel::web::WebRuntime* runtime = vantrel::web::WebRuntime::current())
        runtime->click(form, id, index);
}

__attribute__((used)) void vantrel_due_click(int form, int id)
{
    if (vantrel::web::WebRuntime* runtime = vantrel::web::WebRuntime::current())
        runtime->dueClick(form, id);
}

// The page's fonts take sizes in half pixels.
__attribute__((used)) double vantrel_fitted_size(double designed)
{
    return vantrel::fittedSize(designed, vantrel::HalfPixelSteps,
                               [](double size) { return page_text_fits(size) != 0; });
}

__attribute__((used)) void vantrel_contrast(int high)
{
    if (vantrel::web::WebRuntime* runtime = vantrel::web::WebRuntime::current())
        runtime->setContrast(high != 0 ? vantrel::Contrast::High : vantrel::Contrast::AsDesigned);
}

__attribute__((used)) void vantrel_key(int form, int binding)
{
    if (vantrel::web::WebRuntime* runtime = vantrel::web::WebRuntime::current())
        runtime->key(form, binding);
}

__attribute__((used)) void vantrel_command(int form, int id)
{
    if (vantrel::web::WebRuntime* runtime = vantrel::web::WebRuntime::current())
        runtime->command(form, id);
}

__attribute__((used)) void vantrel_close(int form)
{
    if (vantrel::web::WebRuntime* runtime = vantrel::web::WebRuntime::current())
        runtime->closeBox(form);
}
}

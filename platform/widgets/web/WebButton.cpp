// A push button of the form: an HTML <button> over the window's canvas.
#include "platform/widgets/web/Page.h"
#include "platform/widgets/web/WebNative.h"

namespace web {

// The page reports clicks, focus and keys with this object's address, and Events() leads them on
// to `events`, which must therefore outlive the button.
WebButton::WebButton(WebWindow& window, native::ButtonEvents& events) : events_(events) {
  um_page_button_create(&window, this);
}

WebButton::~WebButton() { um_page_button_destroy(this); }

void WebButton::Place(const TRect& b) { um_page_button_place(this, b.Left, b.Top, b.Width(), b.Height()); }

void WebButton::SetVisible(bool visible) { um_page_button_visible(this, visible ? 1 : 0); }

void WebButton::SetCaption(std::string_view utf8) {
  // The length goes along because a string_view need not end in a zero byte.
  um_page_button_caption(this, utf8.data(), static_cast<int>(utf8.size()));
}

void WebButton::SetFont(const TFont& font) { um_page_button_font(this, font.PixelHeight(), font.Italic ? 1 : 0); }

void WebButton::SetFocus() { um_page_button_focus(this); }

}  // namespace web

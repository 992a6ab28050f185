// The form's window in the page: a canvas showing the core's surface, and its buttons.
#include <cstdint>
#include <string>

#include "platform/widgets/web/Page.h"
#include "platform/widgets/web/WebNative.h"

namespace web {

WebWindow::WebWindow(native::WindowEvents& events, int scale) : events_(events), scale_(scale) {
  um_page_window_create(this);
}

WebWindow::~WebWindow() { um_page_window_destroy(this); }

std::unique_ptr<native::NativeButton> WebWindow::MakeButton(native::ButtonEvents& events) {
  return std::make_unique<WebButton>(*this, events);
}

void WebWindow::SetCaption(std::string_view utf8) {
  um_page_window_caption(this, utf8.data(), static_cast<int>(utf8.size()));
}

// The page's icon, drawn by the page from the core's pixels.
void WebWindow::SetIcon(const native::IconPixels& icon) {
  um_page_window_icon(this, icon.Pixels.data(), icon.Width, icon.Height);
}

void WebWindow::SetClientSize(TSize client) {
  client_ = client;
  Resize();
}

void WebWindow::Resize() {
  PutPresented();  // what the running paint presented goes on the canvas before it takes its new size
  um_page_window_size(this, client_.Width, client_.Height, scale_);
}

// A page's canvas keeps what it shows: the page never asks for a paint of its own.
void WebWindow::Show() { um_page_window_visible(this, 1); }

void WebWindow::Hide() { um_page_window_visible(this, 0); }

void WebWindow::Update(const TRect& area) {
  due_.Add(Intersect(area, {0, 0, client_.Width, client_.Height}));
  if (!due_.IsEmpty()) um_page_window_request_paint(this);
}

namespace {

// What a put costs the page beside its pixels: about as much as a thousand pixels more in one.
constexpr std::int64_t kPutCost = 1024;

}  // namespace

// What is due is painted in few areas: the core presents each whole, the pixels outside what
// changed as they already are.
void WebWindow::PaintDue() {
  const std::vector<TRect> due = Joined(due_.Rects(), kPutCost);
  due_.Clear();
  for (const TRect& area : due) events_.Paint(area);
  PutPresented();
}

namespace {

// The surface's words 0xFFRRGGBB lie in memory as B, G, R, 0xFF; an ImageData wants R, G, B, A.
constexpr std::uint32_t ImageDataWord(TColor c) {
  return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

}  // namespace

// The core presents only what changed (the rectangles repainted, or a picture's changed
// parts): each area is converted from the surface into the paint's buffer, after the areas
// presented before it, and the page puts them all once the paint is over, each as an ImageData
// of its own size.
void WebWindow::Present(const TRect& area, const TColor* pixels, int stride) {
  const TRect device = Scaled(area, scale_);
  const int width = device.Width();
  const int height = device.Height();
  if (width <= 0 || height <= 0) return;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Grown to what the largest paint presents, and then kept: the page keeps its ImageData over
  // the same place for the next paint.
  if (rgba_.size() < presented_ + size) rgba_.resize(presented_ + size);
  std::uint32_t* out = rgba_.data() + presented_;
  for (int y = 0; y < height; ++y, out += width) {
    const TColor* in = pixels + std::ptrdiff_t{y} * stride;
    for (int x = 0; x < width; ++x) out[x] = ImageDataWord(in[x]);
  }
  presented_ += size;
  areas_.insert(areas_.end(), {device.Left, device.Top, width, height});
}

void WebWindow::PutPresented() {
  if (areas_.empty()) return;
  um_page_window_present(this, reinterpret_cast<const std::uint8_t*>(rgba_.data()), areas_.data(),
                         static_cast<int>(areas_.size() / 4));
  areas_.clear();
  presented_ = 0;
}

bool WebWindow::PassFocusOn(bool forward) {
  um_page_window_pass_focus_on(this, forward ? 1 : 0);
  return true;
}

// The page holds them as text of its own, one paragraph each, which a screen reader reads.
void WebWindow::OfferCommand(std::string_view utf8, native::Key key) {
  um_page_window_command(this, utf8.data(), static_cast<int>(utf8.size()), static_cast<int>(key));
}

void WebWindow::SetDrawnTexts(const native::DrawnTexts& texts) {
  std::string joined;
  for (const std::string& text : texts.Labels) joined += text + '\n';
  um_page_window_texts(this, joined.data(), static_cast<int>(joined.size()), texts.Scene.data(),
                       static_cast<int>(texts.Scene.size()), texts.Announce ? 1 : 0);
}

void WebWindow::PopupMenu(std::span<const native::MenuItem> items, TPoint at) {
  std::string lines;
  for (const native::MenuItem& item : items) lines += item.Text + '\t' + item.Key + '\n';
  um_page_window_menu(this, lines.data(), static_cast<int>(lines.size()), at.X, at.Y);
}

// A page has no paths: the file is the browser's download, which the user places.
void WebWindow::Save(const native::SaveOffer& offer) {
  um_page_window_download(this, offer.FileName.data(), static_cast<int>(offer.FileName.size()),
                          offer.MediaType.data(), static_cast<int>(offer.MediaType.size()), offer.Bytes.data(),
                          static_cast<int>(offer.Bytes.size()));
}

}  // namespace web

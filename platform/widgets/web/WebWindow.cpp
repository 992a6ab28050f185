// The form's window in the page: a canvas showing the core's surface, and its buttons.
#include <algorithm>
#include <cstring>
#include <stdexcept>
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

// The page's icon; browsers read .ico files themselves, so only its header is checked here.
void WebWindow::SetIcon(std::span<const std::uint8_t> icoFile) {
  if (icoFile.size() < 6 || icoFile[0] != 0 || icoFile[1] != 0 || icoFile[2] != 1 || icoFile[3] != 0)
    throw std::runtime_error("Значок окна не читается");
  um_page_window_icon(this, icoFile.data(), static_cast<int>(icoFile.size()));
}

void WebWindow::SetClientSize(TSize client) {
  client_ = client;
  Resize();
}

// A canvas given a size is cleared, and so is what it is known to show (no surface word is 0).
void WebWindow::Resize() {
  um_page_window_size(this, client_.Width, client_.Height, scale_);
  const auto size = static_cast<std::size_t>(client_.Width * scale_) * static_cast<std::size_t>(client_.Height * scale_);
  shown_.assign(size, 0);
  rgba_.assign(size, 0);
}

// A page's canvas keeps what it shows: the page never asks for a paint of its own.
void WebWindow::Show() { um_page_window_visible(this, 1); }

void WebWindow::Hide() { um_page_window_visible(this, 0); }

void WebWindow::Update(const TRect& area) {
  due_.Add(Intersect(area, {0, 0, client_.Width, client_.Height}));
  if (!due_.IsEmpty()) um_page_window_request_paint(this);
}

void WebWindow::PaintDue() {
  const std::vector<TRect> due = due_.Rects();
  due_.Clear();
  for (const TRect& area : due) events_.Paint(area);
}

namespace {

// The surface's words 0xFFRRGGBB lie in memory as B, G, R, 0xFF; an ImageData wants R, G, B, A.
constexpr std::uint32_t ImageDataWord(TColor c) {
  return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

// Where the rows first differ (`count` when they do not): two pixels at a time, since wasm has
// 64-bit words and most rows have not changed.
int FirstDifference(const TColor* a, const TColor* b, int count) {
  int x = 0;
  for (; x + 2 <= count; x += 2) {
    std::uint64_t pairA;
    std::uint64_t pairB;
    std::memcpy(&pairA, a + x, sizeof pairA);
    std::memcpy(&pairB, b + x, sizeof pairB);
    if (pairA != pairB) break;
  }
  while (x < count && a[x] == b[x]) ++x;
  return x;
}

// Rows are compared and put in bands of this height.
constexpr int kBand = 32;

}  // namespace

// A tick draws the whole scene again but changes little of it, and what the browser spends on
// a put grows with its size: the window keeps what the canvas shows and puts, band by band of
// rows, only the columns that changed. Most rows have not changed at all, so the rows are
// compared as they come and only what changed is converted.
void WebWindow::Present(const TRect& area, const TColor* pixels, int stride) {
  const int width = client_.Width * scale_;
  const TRect device{area.Left * scale_, area.Top * scale_, area.Right * scale_, area.Bottom * scale_};
  for (int top = device.Top; top < device.Bottom; top += kBand) {
    const int bottom = std::min(top + kBand, device.Bottom);
    int left = device.Right;
    int right = device.Left;
    for (int y = top; y < bottom; ++y) {
      const TColor* in = pixels + std::ptrdiff_t{y - device.Top} * stride;
      TColor* shown = shown_.data() + std::ptrdiff_t{y} * width + device.Left;
      const int count = device.Width();
      const int first = FirstDifference(in, shown, count);
      if (first == count) continue;
      int last = count;
      while (in[last - 1] == shown[last - 1]) --last;
      std::uint32_t* out = rgba_.data() + std::ptrdiff_t{y} * width + device.Left;
      for (int x = first; x < last; ++x) {
        shown[x] = in[x];
        out[x] = ImageDataWord(in[x]);
      }
      left = std::min(left, device.Left + first);
      right = std::max(right, device.Left + last);
    }
    if (left < right)
      um_page_window_present(this, reinterpret_cast<const std::uint8_t*>(rgba_.data()), width,
                             client_.Height * scale_, left, top, right - left, bottom - top);
  }
}

// The page holds them as text of its own, one paragraph each, which a screen reader reads.
void WebWindow::SetDrawnTexts(const native::DrawnTexts& texts) {
  std::string joined;
  for (const std::string& text : texts.Labels) joined += text + '\n';
  um_page_window_texts(this, joined.data(), static_cast<int>(joined.size()));
}

}  // namespace web

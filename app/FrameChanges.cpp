#include "app/FrameChanges.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// Rectangles on the same rows closer than this are shown as one: a trail's dashes, 14 pixels
// apart, become one strip; the markers, 200 and 300 pixels apart, stay apart.
constexpr int kJoinGap = 16;

}  // namespace

std::vector<TRect> FrameChanges::EndOfTick() {
  std::vector<TRect> parts = previous_;
  parts.insert(parts.end(), current_.begin(), current_.end());
  std::sort(parts.begin(), parts.end(), [](const TRect& a, const TRect& b) {
    return std::tie(a.Top, a.Bottom, a.Left) < std::tie(b.Top, b.Bottom, b.Left);
  });
  std::vector<TRect> joined;
  for (const TRect& part : parts) {
    if (part.IsEmpty()) continue;
    TRect* last = joined.empty() ? nullptr : &joined.back();
    if (last && last->Top == part.Top && last->Bottom == part.Bottom && part.Left <= last->Right + kJoinGap)
      last->Right = std::max(last->Right, part.Right);
    else
      joined.push_back(part);
  }
  previous_ = std::move(current_);
  current_.clear();
  return joined;
}

#include "app/FrameChanges.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

// Rectangles on the same rows closer than this are shown as one: a trail's dashes, 14 pixels
// apart, become one strip; the markers, 200 and 300 pixels apart, stay apart.
constexpr int kJoinGap = 16;

bool Before(const TRect& a, const TRect& b) {
  return std::tie(a.Top, a.Bottom, a.Left, a.Right) < std::tie(b.Top, b.Bottom, b.Left, b.Right);
}

}  // namespace

std::vector<TRect> FrameChanges::EndOfTick() {
  std::vector<TRect> now = current_;
  std::vector<TRect> before = previous_;
  std::sort(now.begin(), now.end(), Before);
  std::sort(before.begin(), before.end(), Before);
  // The drawings of one tick that the other did not make, rectangle for rectangle.
  std::vector<TRect> parts;
  std::set_symmetric_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(parts), Before);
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

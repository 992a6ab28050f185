#include "platform/widgets/Region.h"

#include <algorithm>

namespace {

// What is left of `from` outside `cut`: up to four bands, above, below, left and right of it.
void AppendOutside(const TRect& from, const TRect& cut, std::vector<TRect>& out) {
  const TRect inside = Intersect(from, cut);
  if (inside.IsEmpty()) {
    out.push_back(from);
    return;
  }
  const TRect bands[] = {
      {from.Left, from.Top, from.Right, inside.Top},
      {from.Left, inside.Bottom, from.Right, from.Bottom},
      {from.Left, inside.Top, inside.Left, inside.Bottom},
      {inside.Right, inside.Top, from.Right, inside.Bottom},
  };
  for (const TRect& band : bands)
    if (!band.IsEmpty()) out.push_back(band);
}

}  // namespace

void TRegion::Add(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // A rectangle already covered adds nothing, and one that covers others takes their place
  // whole, so repeated requests for the same places stay one rectangle each.
  if (std::any_of(rects_.begin(), rects_.end(), [&rect](const TRect& r) { return r.Contains(rect); })) return;
  std::erase_if(rects_, [&rect](const TRect& r) { return rect.Contains(r); });
  Subtract(rect);
  rects_.push_back(rect);
}

void TRegion::Subtract(const TRect& rect) {
  if (rect.IsEmpty()) return;
  std::vector<TRect> kept;
  kept.reserve(rects_.size());
  for (const TRect& r : rects_) AppendOutside(r, rect, kept);
  rects_ = std::move(kept);
}

std::vector<TRect> TRegion::Within(const TRect& rect) const {
  std::vector<TRect> parts;
  for (const TRect& r : rects_)
    if (const TRect part = Intersect(r, rect); !part.IsEmpty()) parts.push_back(part);
  return parts;
}

namespace {

std::int64_t Pixels(const TRect& r) { return std::int64_t{r.Width()} * r.Height(); }

}  // namespace

std::vector<TRect> Joined(std::vector<TRect> rects, std::int64_t slack) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
        const TRect box = Union(rects[i], rects[j]);
        if (Pixels(box) > (Pixels(rects[i]) + Pixels(rects[j])) * 5 / 4 + slack) continue;
        rects[i] = box;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
  }
  return rects;
}

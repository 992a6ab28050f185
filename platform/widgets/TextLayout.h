#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How wide a piece of text is, in pixels.
using TTextMeasure = std::function<int(std::string_view utf8)>;

// The lines a caption shows in a given width. CR LF (or a lone CR or LF) starts a new line.
// With wordWrap a line is broken at a run of spaces so that it fits, and that run belongs to
// neither line; leading and doubled spaces elsewhere are kept, and a word wider than the width
// stands on a line of its own.
std::vector<std::string> BreakLines(std::string_view text, int width, bool wordWrap,
                                    const TTextMeasure& measure);

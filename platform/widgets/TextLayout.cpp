/*
 * Cuts a text into paragraphs at its line ends and, with wrapping on, fills lines greedily with as
 * many words as the measured width allows. The helpers pass views of the caller's text; the
 * resulting lines are copies.
 */
#include "platform/widgets/TextLayout.h"

namespace {

std::vector<std::string_view> Paragraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Pushed even when empty, so an empty text gives one blank line and a closing line end gives a
  // blank last one.
  paragraphs.push_back(text.substr(start));
  return paragraphs;
}

// The end of the next word from `from`, the spaces before it included.
std::size_t NextWordEnd(std::string_view text, std::size_t from) {
  const std::size_t word = text.find_first_not_of(' ', from);
  if (word == std::string_view::npos) return text.size();
  const std::size_t end = text.find(' ', word);
  return end == std::string_view::npos ? text.size() : end;
}

void Wrap(std::string_view paragraph, int width, const TTextMeasure& measure,
          std::vector<std::string>& lines) {
  std::size_t start = 0;
  while (true) {
    // The first word is taken unmeasured, so the loop moves on even when that word is too wide.
    std::size_t end = NextWordEnd(paragraph, start);
    while (end < paragraph.size()) {
      const std::size_t next = NextWordEnd(paragraph, end);
      // At 1 pixel a character and width 5, "aa bb cc" gives "aa bb" (5 fits) and then "cc".
      if (measure(paragraph.substr(start, next - start)) > width) break;
      end = next;
    }
    lines.emplace_back(paragraph.substr(start, end - start));
    start = paragraph.find_first_not_of(' ', end);
    if (start == std::string_view::npos) return;
  }
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int width, bool wordWrap,
                                    const TTextMeasure& measure) {
  std::vector<std::string> lines;
  for (std::string_view paragraph : Paragraphs(text)) {
    if (wordWrap)
      Wrap(paragraph, width, measure, lines);
    else
      lines.emplace_back(paragraph);
  }
  return lines;
}

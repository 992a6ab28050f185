/*
 * Looks texts up in the catalogues by their originals and fills in numbers or words. Window texts
 * try the chosen language, then Russian, then the original passed in; command-line texts try one
 * catalogue under their own context, then the English original, so a lookup that fails still gives
 * something to show. The two languages are separate state, and results are copies: a change of
 * language affects only texts asked for afterwards.
 */
#include "app/Texts.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::string_view kRussian = "ru";
constexpr std::string_view kCommandLine = "command line";

// A null catalogue is allowed and finds nothing, so callers pass CatalogueOf's result straight in.
// Context and id must both match exactly; of duplicates the first wins.
const CatalogueMessage* Find(const Catalogue* catalogue, std::string_view context, std::string_view id) {
  if (!catalogue) return nullptr;
  const auto found = std::find_if(catalogue->Messages.begin(), catalogue->Messages.end(),
                                  [&](const CatalogueMessage& m) { return m.Context == context && m.Id == id; });
  return found == catalogue->Messages.end() ? nullptr : &*found;
}

// The form of `message` that `count` takes in `catalogue`'s language.
std::string_view FormOf(const Catalogue& catalogue, const CatalogueMessage& message, long count) {
  if (message.FormCount == 1) return message.Forms[0];
  // The rule takes an unsigned number, so -3 is looked up as 3. The clamp keeps the answer inside
  // the message's forms: with 3 forms, an answer of 5 reads the last one.
  const int form = catalogue.Plural(static_cast<unsigned long>(count < 0 ? -count : count));
  return message.Forms[static_cast<std::size_t>(std::clamp(form, 0, message.FormCount - 1))];
}

// Each %d or %s in turn becomes the next of `values`; %% is a %.
std::string Substitute(std::string_view format, const std::vector<std::string>& values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A % at the very end has no letter after it and is copied as it is.
    if (c != '%' || i + 1 == format.size()) {
      out += c;
      continue;
    }
    const char kind = format[++i];
    // With no value left, %d stays in the text as written, as does an unknown pair such as %x.
    if ((kind == 'd' || kind == 's') && next != values.end())
      out += *next++;
    else if (kind == '%')
      out += '%';
    else
      out.append({c, kind});
  }
  return out;
}

}  // namespace

const Catalogue* TTranslations::CatalogueOf(std::string_view language) const {
  for (const Catalogue& catalogue : catalogues_)
    if (catalogue.Language == language) return &catalogue;
  return nullptr;
}

std::vector<std::string_view> TTranslations::Languages() const {
  std::vector<std::string_view> languages;
  for (const Catalogue& catalogue : catalogues_) languages.push_back(catalogue.Language);
  return languages;
}

bool TTranslations::SetLanguage(std::string_view language) {
  if (!CatalogueOf(language)) return false;
  language_ = language;
  return true;
}

std::string TTranslations::Text(std::string_view russian) const {
  for (const std::string_view language : {std::string_view(language_), kRussian})
    if (const CatalogueMessage* message = Find(CatalogueOf(language), {}, russian)) return std::string(message->Forms[0]);
  return std::string(russian);
}

std::string TTranslations::PluralText(std::string_view one, std::string_view other, long count,
                                      std::initializer_list<long> numbers) const {
  std::vector<std::string> values;
  for (const long n : numbers) values.push_back(std::to_string(n));
  for (const std::string_view language : {std::string_view(language_), kRussian}) {
    const Catalogue* catalogue = CatalogueOf(language);
    // A message found means that the catalogue is not null, so it can be dereferenced for its
    // plural rule.
    if (const CatalogueMessage* message = Find(catalogue, {}, one))
      return Substitute(FormOf(*catalogue, *message, count), values);
  }
  // Without a catalogue entry the choice is simply one or other, so 21 takes `other` whatever the
  // language's own rule.
  return Substitute(count == 1 ? one : other, values);
}

void TTranslations::SetMessageLanguage(std::string_view language) {
  messageLanguage_ = CatalogueOf(language) ? language : "en";
}

std::string TTranslations::MessageText(std::string_view english, std::initializer_list<std::string_view> values) const {
  const CatalogueMessage* message = Find(CatalogueOf(messageLanguage_), kCommandLine, english);
  return Substitute(message ? message->Forms[0] : english, {values.begin(), values.end()});
}

TTranslations& Translations() {
  // Built at the first call and kept from then on, so a language set through it holds for later
  // callers.
  static TTranslations translations(Catalogues());
  return translations;
}

std::string MessageLanguageOfLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, and the next one is tried.
    if (!value || !*value) continue;
    // "uk_UA.UTF-8", "ru_RU", "en_GB@euro": the language comes before the territory.
    const std::string locale = value;
    // With none of these marks the whole value is kept: "C" stays "C", which SetMessageLanguage
    // turns into English unless a catalogue bears that name.
    return locale.substr(0, locale.find_first_of("_.@"));
  }
  return "en";
}

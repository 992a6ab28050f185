#pragma once
// The program's texts in a chosen language, from the translation catalogues (Catalogue.h,
// app/po/).
//
// The window's texts are named by their Russian originals, the texts the program states: a
// language that lacks one falls back to the Russian catalogue, then to the original itself.
// The command line's texts (msgctxt "command line") are named by their English originals and
// fall back to them.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Catalogue.h"

class TTranslations {
 public:
  explicit TTranslations(std::span<const Catalogue> catalogues) : catalogues_(catalogues) {}

  // The languages that have a catalogue, in the catalogues' order: "ru", "en", "uk".
  std::vector<std::string_view> Languages() const;

  // The window's language, "ru" until set; false, and nothing changes, for a language that
  // has no catalogue.
  bool SetLanguage(std::string_view language);
  std::string_view Language() const { return language_; }

  // A window text in the window's language.
  std::string Text(std::string_view russian) const;
  // A window text with numbers: `one` and `other` are its Russian msgid and msgid_plural,
  // `count` picks the form by the language's plural rule, and each %d in turn takes the next
  // of `numbers`.
  std::string PluralText(std::string_view one, std::string_view other, long count,
                         std::initializer_list<long> numbers) const;

  // The language of the command line's messages; English for one without a catalogue.
  void SetMessageLanguage(std::string_view language);
  // A command-line text in the message language; each %s in turn takes the next of `values`.
  std::string MessageText(std::string_view english, std::initializer_list<std::string_view> values = {}) const;

 private:
  const Catalogue* CatalogueOf(std::string_view language) const;

  std::span<const Catalogue> catalogues_;
  std::string language_ = "ru";
  std::string messageLanguage_ = "en";
};

// The program's translations, over the catalogues compiled into it.
TTranslations& Translations();

// The language of the locale's messages category (LC_ALL, else LC_MESSAGES, else LANG):
// "uk" for "uk_UA.UTF-8"; "en" when none is set.
std::string MessageLanguageOfLocale();

// Shorthands for the program's translations.
inline std::string Text(std::string_view russian) { return Translations().Text(russian); }
inline std::string PluralText(std::string_view one, std::string_view other, long count,
                              std::initializer_list<long> numbers) {
  return Translations().PluralText(one, other, count, numbers);
}
inline std::string MessageText(std::string_view english, std::initializer_list<std::string_view> values = {}) {
  return Translations().MessageText(english, values);
}

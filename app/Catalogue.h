#pragma once
// The translation catalogues, compiled into the program from the gettext catalogues in app/po/
// by um-catalogues (tools/embed/catalogues.cpp) when it is built; nothing is read at run time.
#include <array>
#include <span>
#include <string_view>

// One translated message: its context and id (and plural id) as in the .po file, and its
// translation, one form, or one form for each of the language's plural forms.
struct CatalogueMessage {
  std::string_view Context;
  std::string_view Id;
  std::string_view IdPlural;
  std::array<std::string_view, 4> Forms;
  int FormCount = 0;
};

struct Catalogue {
  std::string_view Language;  // "ru", "en", "uk": the file's name and its header's Language
  int PluralCount = 2;
  int (*Plural)(unsigned long n) = nullptr;  // the header's Plural-Forms: which form n takes
  std::span<const CatalogueMessage> Messages;
};

// Every catalogue, in the order of their files.
std::span<const Catalogue> Catalogues();

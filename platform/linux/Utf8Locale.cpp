/*
 * Tries UTF-8 character types in order until one is in force.
 */
#include "platform/linux/Utf8Locale.h"

#include <langinfo.h>

#include <clocale>
#include <string_view>

namespace {

bool Utf8() {
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

}  // namespace

std::string UseUtf8CharacterType() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because a later setlocale call may overwrite the string it returned.
  std::string name = current ? current : "C";
  if (Utf8()) return name;
  // "ru_RU.KOI8-R@euro" -> "ru_RU.UTF-8"
  const std::string language = name.substr(0, name.find_first_of(".@"));
  // setlocale gives null for a locale that is not installed.
  for (const std::string& candidate : {language + ".UTF-8", std::string("C.UTF-8"), std::string("C.utf8")})
    if (const char* taken = std::setlocale(LC_CTYPE, candidate.c_str()); taken && Utf8()) return taken;
  return name;
}

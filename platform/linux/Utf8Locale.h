#pragma once
#include <string>

// Qt reads and writes text as UTF-8 whatever the locale, but the C library and Xlib follow the
// locale's character type: under "C", or a locale that is not installed, Xlib writes the
// window's legacy title (WM_NAME) as Latin-1 and it reaches the desktop garbled. A character
// type that is not UTF-8 gives way to the same locale in UTF-8, else to C.UTF-8; the rest of
// the locale stays. Returns the character type in force afterwards.
std::string UseUtf8CharacterType();

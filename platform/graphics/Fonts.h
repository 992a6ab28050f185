#pragma once
#include <span>

#include "platform/graphics/Embedded.h"

// The sans-serif faces compiled into the program: regular first, then italic.
// The surfaces render text with them, and the widgets register them with the toolkit.
std::span<const EmbeddedFile> EmbeddedFonts();

#pragma once
#include "platform/graphics/Color.h"
#include "platform/widgets/Native.h"

// The desktop's colours where a backend has no desktop to ask (the headless backend, a page):
// Qt's default palette, so that those windows show what the Linux edition typically shows.
constexpr TColor DefaultSystemColor(native::SystemColour role) {
  switch (role) {
    case native::SystemColour::BtnFace: return RGBColor(239, 239, 239);
    case native::SystemColour::WindowText: return RGBColor(0, 0, 0);
    case native::SystemColour::WindowFrame: return RGBColor(118, 118, 118);
  }
  return RGBColor(0, 0, 0);
}

#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "animation/Scene.h"
#include "pictures/Picture.h"

// The window's picture controls reduced to what the tick sees: a picture under each name and
// the control's Transparent flag, which the control applies to every picture it is given.
class MapHolders final : public SceneHolders {
 public:
  void Hold(std::string holder, const Picture& picture, bool transparent) {
    Picture held = picture.CopyFor(holder);
    held.SetTransparent(transparent);
    controls_.insert_or_assign(std::move(holder), Control{std::move(held), transparent});
  }

  const Picture& PictureOf(std::string_view holder) const override { return ControlOf(holder).Held; }

  void ReplacePicture(std::string_view holder, const Picture& picture) override {
    Control& control = ControlOf(holder);
    control.Held = picture.CopyFor(std::string(holder));
    control.Held.SetTransparent(control.Transparent);
  }

 private:
  struct Control {
    Picture Held;
    bool Transparent;
  };

  Control& ControlOf(std::string_view holder) {
    return const_cast<Control&>(std::as_const(*this).ControlOf(holder));
  }
  const Control& ControlOf(std::string_view holder) const {
    const auto found = controls_.find(holder);
    if (found == controls_.end()) throw std::out_of_range("no picture control named " + std::string(holder));
    return found->second;
  }

  std::map<std::string, Control, std::less<>> controls_;
};

#pragma once
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "animation/Scene.h"
#include "platform/pictures/Picture.h"
#include "app/stored/StoredPictures.h"

// The window's picture controls reduced to what the tick sees: a picture under each name and
// the control's Transparent flag, which the control applies to every picture it is given.
class MapHolders final : public SceneDisplay {
 public:
  void Hold(std::string holder, const Picture& picture, bool transparent) {
    Picture held = picture.CopyFor(holder);
    held.SetTransparent(transparent);
    controls_.insert_or_assign(std::move(holder), Control{std::move(held), transparent});
  }

  const Picture& PictureOf(std::string_view holder) const { return ControlOf(holder).Held; }

  void ReplacePicture(std::string_view holder, const Picture& picture) {
    Control& control = ControlOf(holder);
    control.Held = picture.CopyFor(std::string(holder));
    control.Held.SetTransparent(control.Transparent);
  }

  const Picture& ShowDigit(const Picture& digit) override {
    ReplacePicture("t0", digit);
    return PictureOf("t0");
  }
  void ShowFrame(const Picture& frame) override { ReplacePicture("Image1", frame); }

  // The pictures the tick reads, as the window resolves them; valid while no picture under
  // these names is held anew.
  ScenePictures Pictures() const {
    ScenePictures pictures{.Landscape = &PictureOf("Img_f"),
                           .RunnerMarker = &PictureOf("Img_metka"),
                           .BirdMarker = &PictureOf("Img_metkaO")};
    for (int n = 0; n < kPoses; ++n) {
      const std::string number = std::to_string(n + 1);
      pictures.Runner[n] = &PictureOf("s" + number);
      pictures.Bird[n] = &PictureOf("o" + number);
      pictures.Digits[n] = &PictureOf("t" + number);
    }
    return pictures;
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

// The controls the tick reads, over the pictures stored in the program, each with the
// Transparent flag of the window's description; Image1 holds no picture until the first tick.
inline MapHolders StoredSceneHolders() {
  struct Stored {
    const char* Holder;
    bool Transparent;
  };
  constexpr std::array<Stored, 22> kStored{{
      {"Img_f", false}, {"Img_metka", true}, {"Img_metkaO", true},
      {"s1", true}, {"s2", true}, {"s3", true}, {"s4", true}, {"s5", true}, {"s6", true},
      {"o1", true}, {"o2", true}, {"o3", true}, {"o4", true}, {"o5", true}, {"o6", true},
      {"t1", true}, {"t2", true}, {"t3", true}, {"t4", true}, {"t5", true}, {"t6", true}, {"t0", true},
  }};
  MapHolders holders;
  for (const Stored& stored : kStored)
    holders.Hold(stored.Holder, LoadStoredPicture(stored.Holder, stored.Transparent), stored.Transparent);
  holders.Hold("Image1", Picture(), false);
  return holders;
}

// A button's keys, held keys, clicks, and the error box for a handler that throws.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Keys.h"
#include "tests/widgets/Natives.h"
#include "tests/widgets/ErrorLog.h"

namespace {

using native::Key;
using native::KeyEvent;

class Button : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Start();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(0, 0, 200, 60);
    button_ = new TButton(form_.get());
    button_->SetBounds(10, 10, 75, 25);
    button_->SetCaption("Стоп");
    button_->SetParent(form_.get());
    button_->OnClick = [this](TObject*) { ++clicks_; };
    form_->Show();
    ASSERT_TRUE(button_->Focused());
  }
  headless::HeadlessButton& Native() const { return headless::ButtonOf(*button_); }
  void Send(std::initializer_list<KeyEvent> keys) const {
    for (const KeyEvent& key : keys) Native().Send(key);
  }

  std::unique_ptr<TForm> form_;
  TButton* button_ = nullptr;
  int clicks_ = 0;
  ErrorLog errors_;
};

TEST_F(Button, SpaceAndEnterClickTheFocusedButtonOtherKeysDoNot) {
  const std::pair<Key, int> cases[] = {{Key::Space, 1}, {Key::Enter, 1}, {Key::Escape, 0}, {Key::Other, 0}};
  for (const auto& [key, expected] : cases) {
    clicks_ = 0;
    Native().Press(key);
    EXPECT_EQ(clicks_, expected) << static_cast<int>(key);
  }
  // Both click when they go down.
  clicks_ = 0;
  Send({{.Which = Key::Space, .Down = true}});
  EXPECT_EQ(clicks_, 1);
  Send({{.Which = Key::Space, .Down = false}, {.Which = Key::Enter, .Down = true}});
  EXPECT_EQ(clicks_, 2);
}

// A key held for a while, as X11 delivers it: the first press, then every 40 ms a release and
// a press of the same time, both marked as repeats, then the last release. With `missedRepeat`
// one of those pairs comes unmarked, as when the toolkit misses a repeat.
std::vector<KeyEvent> Hold(Key key, bool missedRepeat) {
  std::uint64_t time = 1000;
  std::vector<KeyEvent> events{{.Which = key, .Down = true, .Time = time}};
  for (int i = 0; i < 10; ++i) {
    time += 40;
    const bool repeat = !(missedRepeat && i == 4);
    events.push_back({.Which = key, .Down = false, .AutoRepeat = repeat, .Time = time});
    events.push_back({.Which = key, .Down = true, .AutoRepeat = repeat, .Time = time});
  }
  events.push_back({.Which = key, .Down = false, .Time = time + 30});
  return events;
}

TEST_F(Button, AHeldKeyIsOneClick) {
  for (const Key key : {Key::Space, Key::Enter})
    for (const bool missedRepeat : {false, true}) {
      clicks_ = 0;
      for (const KeyEvent& event : Hold(key, missedRepeat)) Native().Send(event);
      EXPECT_EQ(clicks_, 1) << static_cast<int>(key) << (missedRepeat ? ", a repeat taken for a press" : "");
    }
}

// As an accessibility bridge hands a hold on: no time and no repeat mark on any event, every
// repeat a release and a press that arrive together.
TEST_F(Button, AHeldKeyIsOneClickAlsoWhenTheEventsCarryNoTime) {
  std::uint64_t now = 5000;
  const TKeys::TClock desktop = std::exchange(TKeys::Clock(), [&now] { return now; });
  for (const Key key : {Key::Space, Key::Enter}) {
    clicks_ = 0;
    for (int hold = 0; hold < 2; ++hold) {
      Send({{.Which = key, .Down = true}});
      for (int repeat = 0; repeat < 10; ++repeat) {
        now += 33;
        Send({{.Which = key, .Down = false}, {.Which = key, .Down = true}});
      }
      now += 60;
      Send({{.Which = key, .Down = false}});
      now += 120;  // before the next hold
    }
    EXPECT_EQ(clicks_, 2) << static_cast<int>(key);
  }
  TKeys::Clock() = desktop;
}

TEST_F(Button, AMouseClickTakesTheFocusAndClicksOnce) {
  auto* other = new TButton(form_.get());
  other->SetBounds(100, 10, 75, 25);
  other->SetParent(form_.get());
  int otherClicks = 0;
  other->OnClick = [&otherClicks](TObject*) { ++otherClicks; };
  headless::ButtonOf(*other).Click();
  EXPECT_EQ(otherClicks, 1);
  EXPECT_TRUE(other->Focused());
  EXPECT_FALSE(button_->Focused());
  // Enter now clicks the button that took the focus.
  headless::ButtonOf(*other).Press(Key::Enter);
  EXPECT_EQ(otherClicks, 2);
  EXPECT_EQ(clicks_, 0);
}

// At the ends of the Tab order a desktop window takes the focus round; a window that stands
// among other content (a page's) hands it on out of the window, forwards after the last
// button and backwards before the first.
TEST_F(Button, TabAtTheEndsGoesRoundOrOnOutOfTheWindow) {
  auto* second = new TButton(form_.get());
  second->SetBounds(100, 10, 75, 25);
  second->SetParent(form_.get());
  second->SetTabOrder(1);
  headless::HeadlessWindow& window = headless::WindowOf(*form_);

  Native().Press(Key::Tab);
  ASSERT_TRUE(second->Focused());
  headless::ButtonOf(*second).Press(Key::Tab);
  EXPECT_TRUE(button_->Focused());
  Native().Press(Key::Tab, true);
  EXPECT_TRUE(second->Focused());
  EXPECT_TRUE(window.FocusPassedOn.empty());

  window.PassesFocusOn = true;
  headless::ButtonOf(*second).Press(Key::Tab, true);
  EXPECT_TRUE(button_->Focused()) << "inside the order the focus moves as before";
  Native().Press(Key::Tab);
  ASSERT_TRUE(second->Focused());
  headless::ButtonOf(*second).Press(Key::Tab);
  EXPECT_EQ(form_->ActiveControl(), nullptr);
  form_->FocusControl(*button_);  // the user comes back with Tab from before the window
  Native().Press(Key::Tab, true);
  EXPECT_EQ(form_->ActiveControl(), nullptr);
  EXPECT_EQ(window.FocusPassedOn, (std::vector<bool>{true, false}));
}

// The loop goes on after each error: the next tasks still run and the loop ends as asked.
TEST_F(Button, AnErrorInAHandlerGoesToTheErrorBoxAndTheLoopGoesOn) {
  Application->SetTitle("uniform-motion");
  headless::HeadlessBackend& loop = headless::Headless();
  loop.Post([this] {
    button_->OnClick = [](TObject*) { throw std::runtime_error("сбой"); };
    Native().Press(Key::Space);
  });
  loop.Post([this] {
    button_->OnClick = [](TObject*) { throw 42; };
    Native().Click();
  });
  loop.Post([this] {
    button_->OnClick = [this](TObject*) { ++clicks_; };
    Native().Press(Key::Enter);
    Application->Native().Quit(7);
  });
  EXPECT_EQ(loop.Run(), 7);
  EXPECT_EQ(errors_.Lines, (std::vector<std::string>{"uniform-motion | сбой", "uniform-motion | Неизвестная ошибка"}));
  EXPECT_EQ(clicks_, 1);
}

}  // namespace

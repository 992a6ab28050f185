// The Windows edition as its users meet it, under Wine on a private Xvfb without a window
// manager: driven with XTest and read back with XGetImage by the end-to-end harness, compared
// with the program's own headless rendering, as the Linux edition is.
#include <gtest/gtest.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animation/Scales.h"
#include "platform/pictures/Decoders.h"
#include "app/stored/StoredPictures.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramWindow.h"
#include "tests/e2e/TickPace.h"

namespace {

constexpr TSize kClient{940, 569};
constexpr TRect kScene = Bounds(0, 64, 940, 300);
constexpr TRect kUpperScale = Bounds(0, 0, 940, 64);
constexpr TRect kLeftDigit = Bounds(55, 425, 38, 55);
constexpr TRect kRightDigit = Bounds(835, 425, 38, 55);
constexpr TRect kPanel = Bounds(160, 408, 625, 121);
constexpr TRect kStopButton = Bounds(534, 536, 75, 25);
constexpr TRect kTextsButton = Bounds(624, 536, 75, 25);
constexpr TRect kExitButton = Bounds(706, 536, 75, 25);
constexpr TPoint kBareWindow{935, 565};

// What the Windows build's ctest hands the harness (tests/windows/CMakeLists.txt): the .exe,
// the build's Wine loader, the tests' own Wine prefix and the screen reader's stand-in
// (um-read-accessible.exe).
std::string Given(const char* name) {
  const char* given = std::getenv(name);
  if (!given || !*given) {
    std::cerr << "windows-e2e-tests: " << name << " is not set; ctest in the Windows build sets it\n";
    std::exit(2);
  }
  return given;
}
const std::string& WindowsProgram() {
  static const std::string program = Given("UM_WINDOWS_PROGRAM");
  return program;
}
const std::string& WineLoader() {
  static const std::string loader = Given("UM_WINE");
  return loader;
}
const std::string& WinePrefix() {
  static const std::string prefix = Given("UM_WINE_PREFIX");
  return prefix;
}
const std::string& AccessibleReader() {
  static const std::string reader = Given("UM_ACCESSIBLE_READER");
  return reader;
}

constexpr TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

const std::vector<RenderedTick>& Cycle() {
  static const std::vector<RenderedTick> cycle = RenderCycle();
  return cycle;
}

// Runs a Windows program, or Wine's own (reg, --stop), in the tests' Wine session and waits
// for it; its exit code. Without a display unless one is given.
int Wine(std::vector<std::string> arguments, const std::string& display = "") {
  arguments.insert(arguments.begin(), WineLoader());
  ChildProcess process({.Arguments = arguments,
                        .Environment = {{"UM_WINEPREFIX", WinePrefix()}, {"DISPLAY", display}},
                        .OutputFile = {},
                        .InheritedFd = -1});
  const auto status = process.WaitForExit(60s);
  return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

// The desktop's resolution in the tests' Wine session, read by each program as it starts:
// the session's server is ended so that the next program starts a new one.
void SetDesktopDpi(int dpi) {
  Wine({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", std::to_string(dpi),
        "/f"});
  Wine({"--stop"});
}

// One Xvfb for the suite, large enough for the window at twice its size, and the program
// started under Wine for each test. One server keeps the Wine session's desktop on one display
// for the whole run; its programs run in a Wine prefix of their own (WinePrefix()).
class WineProgramTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { server_ = std::make_unique<XServer>(ScreenSize{2560, 1600}); }
  static void TearDownTestSuite() {
    Wine({"--stop"});
    server_.reset();
  }

  void SetUp() override { Start(); }

  // `arguments` go to the program.
  void Start(int scale = 1, const std::vector<std::string>& arguments = {}) {
    program_.reset();
    std::vector<std::string> line{WindowsProgram()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    program_.emplace(*server_, ProgramWindow::Options{.Program = WineLoader(),
                                                      .Environment = {{"UM_WINEPREFIX", WinePrefix()}},
                                                      .Arguments = line});
    scale_ = scale;
    // A layered window's X window holds the frame that Wine draws itself: side borders, the
    // caption bar, a bottom border as thick as the sides. The client area is what they leave.
    const TRect outer = program_->Geometry();
    const int side = (outer.Width() - kClient.Width * scale) / 2;
    inset_ = {side, outer.Height() - kClient.Height * scale - side};
    program_->Focus();
  }

  void TearDown() override {
    if (HasFailure()) {
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      std::filesystem::create_directories(UM_FAILURE_SCREENS);
      const std::string file =
          std::string(UM_FAILURE_SCREENS "/Wine.") + test->test_suite_name() + "." + test->name() + ".png";
      const ScreenSize size = server_->Size();
      if (SavePng(CaptureScreen(server_->Connection(), Bounds(0, 0, size.Width, size.Height)), file))
        std::cout << "the screen at the failure: " << file << "\n";
      if (program_) std::cout << "the program printed:\n" << program_->Log() << "\n";
    }
    program_.reset();
  }

  ProgramWindow& Program() { return *program_; }
  TPoint Inset() const { return inset_; }

  // In the client area's layout pixels; a capture is at the screen's resolution.
  TBitmap Capture(const TRect& area) {
    return program_->Capture(Offset({area.Left * scale_, area.Top * scale_, area.Right * scale_, area.Bottom * scale_}, inset_));
  }
  void Click(TPoint at) { program_->Click({at.X * scale_ + inset_.X, at.Y * scale_ + inset_.Y}); }

  bool WaitForFirstFrame() {
    return WaitUntil(
        [&] {
          const TBitmap scene = Capture(kScene);
          return scene.Pixel(0, 0) != scene.Pixel(470, 150) || scene.Pixel(0, 0) != scene.Pixel(939, 299);
        },
        30s);
  }
  bool WaitForChange(const TRect& area, const TBitmap& before) {
    return WaitUntil([&] { return !SamePixels(Capture(area), before); }, 5s);
  }
  TBitmap Settled(const TRect& area) {
    TBitmap last = Capture(area);
    WaitUntil(
        [&] {
          TBitmap now = Capture(area);
          return SamePixels(now, std::exchange(last, now));
        },
        5s, 200ms);
    return last;
  }

  void ClickExit() { Click(Centre(kExitButton)); }

  // Alt+F4, typed as a user types it.
  void PressAltF4() {
    Display* display = server_->Connection();
    const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
    const KeyCode f4 = XKeysymToKeycode(display, XK_F4);
    XTestFakeKeyEvent(display, alt, True, CurrentTime);
    XTestFakeKeyEvent(display, f4, True, CurrentTime);
    XTestFakeKeyEvent(display, f4, False, CurrentTime);
    XTestFakeKeyEvent(display, alt, False, CurrentTime);
    XSync(display, False);
  }

  std::optional<int> ExitCode() {
    const auto status = program_->WaitForExit(20s);
    if (!status || !WIFEXITED(*status)) return std::nullopt;
    return WEXITSTATUS(*status);
  }

  static std::unique_ptr<XServer> server_;
  std::optional<ProgramWindow> program_;
  TPoint inset_;
  int scale_ = 1;
};

std::unique_ptr<XServer> WineProgramTest::server_;

using WineWindowTest = WineProgramTest;

// The caption, the client area, a size the desktop may not change, and the icon: the stored
// one, its mask applied.
TEST_F(WineWindowTest, CaptionClientAreaFixedSizeAndIcon) {
  EXPECT_EQ(Program().Title(), "Равномерное движение с разной скоростью");
  const TRect outer = Program().Geometry();
  EXPECT_GE(Inset().X, 0);
  EXPECT_GT(Inset().Y, Inset().X) << "no caption bar above the client area";
  EXPECT_EQ(outer.Width(), kClient.Width + 2 * Inset().X);

  const auto hints = Program().NormalHints();
  ASSERT_TRUE(hints);
  ASSERT_TRUE((hints->flags & PMinSize) && (hints->flags & PMaxSize)) << "flags " << hints->flags;
  EXPECT_EQ((TSize{hints->min_width, hints->min_height}), (TSize{outer.Width(), outer.Height()}));
  EXPECT_EQ((TSize{hints->max_width, hints->max_height}), (TSize{outer.Width(), outer.Height()}));

  const DecodedIcon stored = DecodeIco("uniform-motion.ico", StoredIcon());
  const auto icon = Program().LongProperty("_NET_WM_ICON", "CARDINAL");
  bool found = false;
  for (std::size_t at = 0; at + 2 <= icon.size(); at += 2 + static_cast<std::size_t>(icon[at] * icon[at + 1])) {
    if (icon[at] != stored.Width || icon[at + 1] != stored.Height) continue;
    found = true;
    int differing = 0;
    for (std::size_t i = 0; i < stored.Pixels.size(); ++i) {
      const auto shown = static_cast<std::uint32_t>(icon[at + 2 + i]);
      // A transparent pixel's colour is nobody's business.
      if ((shown >> 24) != (stored.Pixels[i] >> 24) || ((shown >> 24) && shown != stored.Pixels[i])) ++differing;
    }
    EXPECT_EQ(differing, 0) << "pixels of the 48x48 icon that differ from the stored one";
  }
  EXPECT_TRUE(found) << "no 48x48 icon among " << icon.size() << " items of _NET_WM_ICON";
}

// The caption in the language --lang asks for.
TEST_F(WineWindowTest, TheCaptionIsInTheLanguageAskedFor) {
  Start(1, {"--lang", "uk"});
  EXPECT_EQ(Program().Title(), "Рівномірний рух із різною швидкістю");
}

// Space right after the start stops the animation on one tick of the cycle: its frame, pixel
// for pixel the headless rendering's, with that tick's digit on both faces; and both scales
// as the window draws them, read against DrawScales on the window's colour.
TEST_F(WineWindowTest, SpaceStopsOnOneTickOfTheCycleUnderTheScales) {
  ASSERT_TRUE(WaitForFirstFrame());
  const TBitmap running = Capture(kStopButton);
  program_->PressKey(XK_space);
  ASSERT_TRUE(WaitForChange(kStopButton, running)) << "the button still says \"Стоп\"";

  const TBitmap stopped = Settled(Bounds(0, 0, kClient.Width, kClient.Height));
  const auto tick = MatchingTick(Cycle(), Crop(stopped, kScene));
  ASSERT_TRUE(tick) << "the scene shows no frame of the cycle";
  EXPECT_LE(*tick, 49) << "Space came later than the first model second";
  EXPECT_TRUE(SamePixels(Crop(stopped, kLeftDigit), Cycle()[*tick].Digit)) << "left face, tick " << *tick;
  EXPECT_TRUE(SamePixels(Crop(stopped, kRightDigit), Cycle()[*tick].Digit)) << "right face, tick " << *tick;

  TBitmap scales(kClient.Width, kClient.Height);
  scales.Canvas().Brush.Color = stopped.Pixel(kBareWindow.X, kBareWindow.Y);
  scales.Canvas().FillRect(scales.BoundsRect());
  DrawScales(scales.Canvas());
  EXPECT_TRUE(SamePixels(Crop(stopped, kUpperScale), Crop(scales, kUpperScale))) << "the upper scale";
  // The lower scale, left of the right face (which covers its 40).
  const TRect lower = Bounds(0, 364, 780, 14);
  EXPECT_TRUE(SamePixels(Crop(stopped, lower), Crop(scales, lower))) << "the lower scale";
}

// What a screen reader finds in the window through Active Accessibility, read by another
// program of the Wine session: one "kind\trole\tname" line a node (um-read-accessible).
std::vector<std::string> AccessibleNodes(const std::string& display) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / ("um-accessible-" + std::to_string(getpid()));
  ChildProcess reader({.Arguments = {WineLoader(), AccessibleReader()},
                       .Environment = {{"UM_WINEPREFIX", WinePrefix()}, {"DISPLAY", display}},
                       .OutputFile = out.string(),
                       .InheritedFd = -1});
  reader.WaitForExit(60s);
  std::vector<std::string> nodes;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();  // a Windows program's text stream ends its lines with CR LF
    if (line.starts_with("window\t") || line.starts_with("child\t")) nodes.push_back(line);
  }
  std::filesystem::remove(out);
  return nodes;
}

// The scene in words for a frame `tick` ticks after the start, worked out by hand: a division
// of the scales is 20 pixels, the runner runs 4 and the bird flies 6 a tick, a stopwatch second
// is 50 ticks.
std::string SceneAt(int tick) {
  const int runner = static_cast<int>(std::lround(tick * 4 / 20.0));
  const int bird = static_cast<int>(std::lround(tick * 6 / 20.0));
  const char* noun = runner == 1 ? "деление" : runner >= 2 && runner <= 4 ? "деления" : "делений";
  return "Бегун прошёл " + std::to_string(runner) + " " + noun + ", птица — " + std::to_string(bird) +
         ". Секундомеры: " + std::to_string(tick / 50) + " с.";
}

// A screen reader finds a window named by the caption; in its client area, before the three
// buttons, the scene in words with the numbers of the frame it stopped on, then the question;
// after "Выводы" the conclusions instead of the question.
TEST_F(WineWindowTest, AScreenReaderFindsTheCaptionTheSceneAndTheTexts) {
  ASSERT_TRUE(WaitForFirstFrame());
  const TBitmap running = Capture(kStopButton);
  program_->PressKey(XK_space);
  ASSERT_TRUE(WaitForChange(kStopButton, running)) << "the button still says \"Стоп\"";
  const auto tick = MatchingTick(Cycle(), Settled(kScene));
  ASSERT_TRUE(tick) << "the scene shows no frame of the cycle";

  const std::string caption = "window\t9\tРавномерное движение с разной скоростью";  // ROLE_SYSTEM_WINDOW
  const std::string scene = "child\t40\t" + SceneAt(*tick);                          // ROLE_SYSTEM_GRAPHIC
  const std::string question = "child\t41\tЧто общего в этих движениях и в чем отличие?";  // STATICTEXT
  const std::string conclusions =
      "child\t41\t   Движение в обоих случаях прямолинейное и  рассматриваемые промежутки времени  "
      "одинаковые.\\n   За эти равные промежутки времени тела проходят разные  отрезки пути.";
  const auto Joined = [](const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  };

  std::vector<std::string> nodes = AccessibleNodes(server_->Name());
  const auto window = std::find(nodes.begin(), nodes.end(), caption);
  ASSERT_NE(window, nodes.end()) << Joined(nodes);
  ASSERT_GE(nodes.end() - window, 6) << "the window, two texts and three buttons:\n" << Joined(nodes);
  EXPECT_EQ(window[1], scene) << "stopped on tick " << *tick;
  EXPECT_EQ(window[2], question);

  const TBitmap shown = Settled(kPanel);
  Click(Centre(kTextsButton));
  ASSERT_TRUE(WaitForChange(kPanel, shown)) << "the panel still shows the question";
  nodes = AccessibleNodes(server_->Name());
  const std::string all = Joined(nodes);
  EXPECT_NE(all.find(conclusions + "\n"), std::string::npos) << all;
  EXPECT_EQ(all.find(question + "\n"), std::string::npos) << all;
}

// "Выводы" swaps the question for the conclusions and back.
TEST_F(WineWindowTest, TheTextsSwapAndBack) {
  ASSERT_TRUE(WaitForFirstFrame());
  const TBitmap question = Settled(kPanel);
  Click(Centre(kTextsButton));
  ASSERT_TRUE(WaitForChange(kPanel, question)) << "the panel still shows the question";
  const TBitmap conclusions = Settled(kPanel);
  Click(Centre(kTextsButton));
  EXPECT_TRUE(WaitUntil([&] { return SamePixels(Capture(kPanel), question); }, 5s))
      << "the panel does not show the question again";
  EXPECT_FALSE(SamePixels(question, conclusions));
}

// The focus starts on "Стоп" and Tab takes it to "Выход", then "Выводы", then back: Space or
// Enter shows where it is by what it does. Escape does nothing: no button is a cancel button.
struct TabStop {
  const char* Name;
  int Tabs;
  unsigned long Key;
  TRect Changes;  // what the key then changes: the button's caption, the panel; or nothing, it ends
  bool Acts = true;
};
const TabStop kTabStops[] = {
    {"Exit", 1, XK_space, {}},
    {"Texts", 2, XK_space, kPanel},
    {"TextsByEnter", 2, XK_Return, kPanel},
    {"StopAgain", 3, XK_space, kStopButton},
    {"EscapeOnStop", 0, XK_Escape, kPanel, false},
};
void PrintTo(const TabStop& stop, std::ostream* out) { *out << stop.Name; }

class WineTabOrderTest : public WineProgramTest, public ::testing::WithParamInterface<TabStop> {};

TEST_P(WineTabOrderTest, TheKeyActsOnTheButtonTabReached) {
  const TabStop& stop = GetParam();
  ASSERT_TRUE(WaitForFirstFrame());
  for (int i = 0; i < stop.Tabs; ++i) program_->PressKey(XK_Tab);
  if (stop.Changes.IsEmpty()) {
    program_->PressKey(stop.Key);
    EXPECT_EQ(ExitCode(), 0) << "the key on \"Выход\" did not end the program with code 0";
    return;
  }
  const TBitmap before = Settled(stop.Changes);
  program_->PressKey(stop.Key);
  if (stop.Acts) {
    EXPECT_TRUE(WaitForChange(stop.Changes, before));
  } else {
    // The texts stay, and the animation goes on: "Стоп" was not clicked either.
    const TBitmap scene = Capture(kScene);
    EXPECT_TRUE(WaitForChange(kScene, scene)) << "the animation stopped";
    EXPECT_TRUE(SamePixels(Capture(stop.Changes), before)) << "the key changed what it should leave alone";
  }
  EXPECT_TRUE(program_->Running());
}

INSTANTIATE_TEST_SUITE_P(Tab, WineTabOrderTest, ::testing::ValuesIn(kTabStops),
                         [](const auto& stop) { return std::string(stop.param.Name); });

// Every way out ends the program with code 0.
struct WayOut {
  const char* Name;
  void (*Take)(WineProgramTest&);
};
class WineExitTest : public WineProgramTest, public ::testing::WithParamInterface<WayOut> {};
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.Name; }

const WayOut kWaysOut[] = {
    {"ExitButton", [](WineProgramTest& test) { test.ClickExit(); }},
    {"CloseRequest", [](WineProgramTest& test) { test.Program().RequestClose(); }},
    {"AltF4", [](WineProgramTest& test) { test.PressAltF4(); }},
};

TEST_P(WineExitTest, EndsWithCodeZero) {
  ASSERT_TRUE(WaitForFirstFrame());
  GetParam().Take(*this);
  EXPECT_EQ(ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Exit, WineExitTest, ::testing::ValuesIn(kWaysOut),
                         [](const auto& way) { return std::string(way.param.Name); });

// A second start finds the first copy running, brings it to the front and ends with code 0.
TEST_F(WineWindowTest, ASecondStartEndsAndLeavesTheFirstRunning) {
  ASSERT_TRUE(WaitForFirstFrame());
  EXPECT_EQ(Wine({WindowsProgram()}, server_->Name()), 0);
  EXPECT_TRUE(program_->Running());
}

// At 192 dpi (200 %) on a screen where twice the size fits, the window is twice as large and
// every pixel of the scene a 2x2 square of one colour: the headless frame of one tick, doubled.
class WineHighDpiTest : public WineProgramTest {
 public:
  void SetUp() override {
    SetDesktopDpi(192);
    Start(2);
  }
  void TearDown() override {
    WineProgramTest::TearDown();
    SetDesktopDpi(96);
  }
};

TEST_F(WineHighDpiTest, TheWindowAndItsPixelsAreTwiceAsLarge) {
  EXPECT_EQ(Program().Geometry().Width(), 2 * kClient.Width + 2 * Inset().X);
  ASSERT_TRUE(WaitForFirstFrame());
  const TBitmap running = Capture(kStopButton);
  program_->PressKey(XK_space);
  ASSERT_TRUE(WaitForChange(kStopButton, running)) << "the button still says \"Стоп\"";
  const TBitmap scene = Settled(kScene);
  ASSERT_EQ((TSize{scene.Width(), scene.Height()}), (TSize{2 * kScene.Width(), 2 * kScene.Height()}));
  TBitmap halved(kScene.Width(), kScene.Height());
  int blurred = 0;
  for (int y = 0; y < halved.Height(); ++y)
    for (int x = 0; x < halved.Width(); ++x) {
      const TColor pixel = scene.Pixel(2 * x, 2 * y);
      blurred += scene.Pixel(2 * x + 1, 2 * y) != pixel || scene.Pixel(2 * x, 2 * y + 1) != pixel ||
                 scene.Pixel(2 * x + 1, 2 * y + 1) != pixel;
      halved.SetPixel(x, y, pixel);
    }
  EXPECT_EQ(blurred, 0) << "scene pixels that are not a 2x2 square of one colour";
  EXPECT_TRUE(MatchingTick(Cycle(), halved)) << "the halved scene shows no frame of the cycle";
}

// Started with nowhere to write to, as from a shortcut or Explorer (start gives the program no
// standard streams and no console), the program answers its command line in a box named after
// it: a bad option says why the program did not start. Enter closes the box.
class WineNowhereToWriteTest : public WineProgramTest {
 public:
  void SetUp() override {}

  // The top-level X windows whose WM_NAME is `name`.
  std::vector<Window> Named(const std::string& name) {
    Display* display = server_->Connection();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
      char* title = nullptr;
      XWindowAttributes attributes{};
      if (XFetchName(display, children[i], &title) && title && name == title &&
          XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
        found.push_back(children[i]);
      if (title) XFree(title);
    }
    if (children) XFree(children);
    return found;
  }
};

TEST_F(WineNowhereToWriteTest, ABadOptionSaysWhyInABox) {
  ASSERT_EQ(Wine({"start", "/unix", WindowsProgram(), "--no-such-option"}, server_->Name()), 0);
  ASSERT_TRUE(WaitUntil([&] { return !Named("uniform-motion").empty(); }, 30s)) << "no box named uniform-motion";
  Display* display = server_->Connection();
  XSetInputFocus(display, Named("uniform-motion").front(), RevertToParent, CurrentTime);
  const KeyCode enter = XKeysymToKeycode(display, XK_Return);
  XTestFakeKeyEvent(display, enter, True, CurrentTime);
  XTestFakeKeyEvent(display, enter, False, CurrentTime);
  XSync(display, False);
  EXPECT_TRUE(WaitUntil([&] { return Named("uniform-motion").empty(); }, 10s)) << "Enter left the box open";
}

// On a 1920x1080 screen, --scale 2 asks for a window taller than the screen. Windows would
// cap it at about the screen's size, which cut the buttons off: the client area is the whole
// 1880x1138 asked for, inside the same frame as at 1x.
class WineFullHdTest : public WineProgramTest {
 public:
  static void SetUpTestSuite() { server_ = std::make_unique<XServer>(ScreenSize{1920, 1080}); }
};

TEST_F(WineFullHdTest, ScaleTwoKeepsTheWholeClientAreaOnAScreenTooSmallForIt) {
  const TRect single = Program().Geometry();
  const TSize frame{single.Width() - kClient.Width, single.Height() - kClient.Height};
  Start(2, {"--scale", "2"});
  const TRect outer = Program().Geometry();
  EXPECT_EQ((TSize{outer.Width() - frame.Width, outer.Height() - frame.Height}), (TSize{1880, 1138}))
      << "the client area at --scale 2 on 1920x1080; the frame adds " << frame.Width << "x" << frame.Height;
}

}  // namespace

// Stopped by Space on the focused "Стоп", Right five times runs five ticks on, Left twice takes
// two back and Home shows the cycle's first frame: each time the scene is the headless
// rendering of that tick, and the faces its digit.
TEST_F(WineWindowTest, StepsOnBackAndToTheStartWhileStopped) {
  ASSERT_TRUE(WaitForFirstFrame());
  const TBitmap running = Capture(kStopButton);
  program_->PressKey(XK_space);
  ASSERT_TRUE(WaitForChange(kStopButton, running)) << "the button still says \"Стоп\"";
  const auto stopped = MatchingTick(Cycle(), Settled(kScene));
  ASSERT_TRUE(stopped) << "the scene shows no frame of the cycle";
  ASSERT_LT(*stopped + 5, kCycleTicks) << "stopped too late in the cycle to step on five ticks";

  const auto showsTick = [&](int tick) {
    return WaitUntil([&] { return SamePixels(Capture(kScene), Cycle()[tick].Frame); }, 5s) &&
           SamePixels(Settled(kLeftDigit), Cycle()[tick].Digit) && SamePixels(Settled(kRightDigit), Cycle()[tick].Digit);
  };
  for (int step = 1; step <= 5; ++step) {
    program_->PressKey(XK_Right);
    EXPECT_TRUE(showsTick(*stopped + step)) << "Right number " << step << " from tick " << *stopped;
  }
  for (int step = 1; step <= 2; ++step) {
    program_->PressKey(XK_Left);
    EXPECT_TRUE(showsTick(*stopped + 5 - step)) << "Left number " << step << " from tick " << *stopped + 5;
  }
  program_->PressKey(XK_Home);
  EXPECT_TRUE(showsTick(0)) << "Home";
  // The first second's digit, the stored picture of the stopwatch's 1.
  EXPECT_TRUE(SamePixels(Settled(kLeftDigit), LoadStoredPicture("t1", true).Bitmap())) << "Home: the left face";
}

// G opens a second top-level window captioned "График движения", and G again closes it.
TEST_F(WineWindowTest, GOpensAndClosesTheGraphsWindow) {
  ASSERT_TRUE(WaitForFirstFrame());
  Display* display = server_->Connection();
  EXPECT_FALSE(ShowsWindowCaptioned(display, "График движения"));
  program_->PressKey(XK_g);
  EXPECT_TRUE(WaitUntil([&] { return ShowsWindowCaptioned(display, "График движения"); }, 20s))
      << "no window captioned \"График движения\"";
  program_->Focus();
  program_->PressKey(XK_g);
  EXPECT_TRUE(WaitUntil([&] { return !ShowsWindowCaptioned(display, "График движения"); }, 20s))
      << "G again left it open";
  EXPECT_TRUE(program_->Running());
}

// S slows the ticks to every 240 ms from every 60: the ticks the scene runs through in the same
// time, measured at both speeds in the same run, come to about a quarter.
TEST_F(WineWindowTest, SlowMotionRunsAboutAQuarterOfTheTicks) {
  ASSERT_TRUE(WaitForFirstFrame());
  const auto ticksPerSecond = [&] { return TicksPerSecond(Cycle(), [&] { return Capture(kScene); }); };
  const double normal = ticksPerSecond();
  program_->PressKey(XK_s);
  std::this_thread::sleep_for(300ms);  // lets the tick due at the old pace pass
  const double slow = ticksPerSecond();
  ASSERT_GT(normal, 0) << "the scene showed no frame of the cycle";
  ASSERT_GT(slow, 0) << "the scene stood still in slow motion";
  EXPECT_GT(normal / slow, 2.5) << normal << " ticks a second at normal speed, " << slow << " slowed";
  EXPECT_LT(normal / slow, 6.0) << normal << " ticks a second at normal speed, " << slow << " slowed";
}

// A right click on the scene opens a popup menu: a new override-redirect window over it.
TEST_F(WineWindowTest, ARightClickOpensTheMenu) {
  ASSERT_TRUE(WaitForFirstFrame());
  Display* display = server_->Connection();
  const std::vector<Window> before = ShownPopups(display);
  const TPoint at = Centre(kScene);
  program_->Click({at.X + inset_.X, at.Y + inset_.Y}, Button3);
  EXPECT_TRUE(NewPopupAppears(display, before, 20s)) << "no popup window appeared";
  EXPECT_TRUE(program_->Running());
}

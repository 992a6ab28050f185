#include "app/Lesson.h"

#include <string>
#include <vector>

#include "app/GraphForm.h"
#include "app/LessonTexts.h"
#include "app/MotionTable.h"
#include "app/Unit1.h"
#include "app/WholeFile.h"
#include "platform/pictures/PngEncoder.h"
#include "platform/widgets/Application.h"

namespace {

constexpr int kNormalInterval = 60;
constexpr int kSlowInterval = 240;

bool Stopped() { return Form1->Button1->Tag() != 1; }

// The window shows exactly what it showed after the tick that started with `tick`: the cycle
// is computed again from its start, which a short cycle allows.
void ShowTick(int tick) {
  Animation = AnimationState{};
  for (int k = 0; k <= tick; ++k) Form1->Timer1Timer(Form1->Timer1);
}

void StepForward() {
  if (Stopped()) Form1->Timer1Timer(Form1->Timer1);
}

void StepBack() {
  if (Stopped() && ShownTick() > 0) ShowTick(ShownTick() - 1);
}

void ToStart() {
  if (Stopped() && ShownTick() != 0) ShowTick(0);
}

void Slow() {
  Form1->Timer1->SetInterval(Form1->Timer1->Interval() == kNormalInterval ? kSlowInterval : kNormalInterval);
}

void Graph() {
  if (!GraphForm) Application->CreateForm(GraphForm);
  GraphForm->Toggle();
}

bool GraphShown() { return GraphForm && GraphForm->Visible(); }

// Asks where to save, and writes there whole or not at all; a failure says why in the error box.
void Offer(TForm& on, const std::string& name, LessonText kind, const std::string& extension,
           const std::string& mediaType, std::vector<std::uint8_t> bytes) {
  auto content = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  on.Save({.FileName = name + "." + extension,
           .Kind = std::string(TextOf(kind)),
           .Extension = extension,
           .MediaType = mediaType,
           .Bytes = *content},
          [content](const std::string& path) {
            try {
              WriteWholeFile(path, *content);
            } catch (const WriteError& error) {
              throw std::runtime_error(std::string(TextOf(LessonText::CannotWrite)) + " «" + error.Path +
                                       "»: " + error.Reason);
            }
          });
}

void SavePicture() { Offer(*Form1, "uniform-motion", LessonText::PictureKind, "png", "image/png", EncodePng(Form1->Snapshot())); }

void SaveGraph() {
  if (GraphShown())
    Offer(*GraphForm, "uniform-motion-graph", LessonText::PictureKind, "png", "image/png", EncodePng(GraphForm->Snapshot()));
}

void SaveTable() {
  const std::string table = MotionTable();
  Offer(GraphShown() ? static_cast<TForm&>(*GraphForm) : *Form1, "uniform-motion", LessonText::TableKind, "csv",
        "text/csv", {table.begin(), table.end()});
}

void Help() { Application->ShowMessage(std::string(TextOf(LessonText::HelpText))); }

struct Command {
  void (*Run)();
  native::Key Which;
  bool Ctrl;
  bool Shift;
  bool Repeats;  // held down, it acts again with every repeat
  LessonText Name;
  const char* KeyName;  // in the menu; nullptr: not in the menu
  bool (*Listed)();     // in the menu only when this holds; nullptr: always
};

constexpr Command kCommands[] = {
    {StepForward, native::Key::Right, false, false, true, LessonText::StepForward, "→", nullptr},
    {StepBack, native::Key::Left, false, false, true, LessonText::StepBack, "←", nullptr},
    {ToStart, native::Key::Home, false, false, false, LessonText::ToStart, "Home", nullptr},
    {Slow, native::Key::S, false, false, false, LessonText::Slow, "S", nullptr},
    {Graph, native::Key::G, false, false, false, LessonText::Graph, "G", nullptr},
    {SavePicture, native::Key::S, true, false, false, LessonText::SavePicture, "Ctrl+S", nullptr},
    {SaveGraph, native::Key::S, true, true, false, LessonText::SaveGraph, "Ctrl+Shift+S", GraphShown},
    {SaveTable, native::Key::T, true, false, false, LessonText::SaveTable, "Ctrl+T", nullptr},
    {Help, native::Key::F1, false, false, false, LessonText::Help, "F1", nullptr},
};

}  // namespace

int ShownTick() {
  if (!Form1 || Form1->Image1->Picture().Empty()) return -1;
  return (Animation.TickCount + kLastTick) % (kLastTick + 1);
}

void LessonKey(const native::KeyEvent& key) {
  for (const Command& command : kCommands)
    if (command.Which == key.Which && command.Ctrl == key.Ctrl && command.Shift == key.Shift) {
      if (!key.AutoRepeat || command.Repeats) command.Run();
      return;
    }
}

void LessonMenu(TForm& form, TPoint at) {
  std::vector<native::MenuItem> items;
  std::vector<void (*)()> actions;
  for (const Command& command : kCommands)
    if (!command.Listed || command.Listed()) {
      items.push_back({std::string(TextOf(command.Name)), command.KeyName});
      actions.push_back(command.Run);
    }
  form.PopupMenu(std::move(items), at, [actions](int index) { actions[static_cast<std::size_t>(index)](); });
}

void AttachLesson(TForm& form) {
  form.OnShortcut = LessonKey;
  form.OnContextPopup = [&form](TPoint at) { LessonMenu(form, at); };
  // A page has room beside the window for a button of its own that opens the graphs.
  form.OfferCommand(TextOf(LessonText::Graph), native::Key::G);
}

/*
 * Runs the window that shows the motion graphs. ReadState sets up its looks and handlers, and
 * every paint draws the graphs afresh from ShownTick(), so the form stores no tick of its own.
 * Follow only asks for a repaint.
 */
#include "app/GraphForm.h"

#include "animation/Graphs.h"
#include "app/Lesson.h"
#include "app/LessonTexts.h"
#include "app/Unit1.h"

TGraphForm* GraphForm = nullptr;

TGraphForm::TGraphForm(TComponent* owner) : TForm(owner) {}

// Clears the global only if it still points at this form, so a newer form's pointer survives.
TGraphForm::~TGraphForm() {
  if (GraphForm == this) GraphForm = nullptr;
}

void TGraphForm::ReadState() {
  SetName("GraphForm");
  SetCaption(std::string(TextOf(LessonText::GraphCaption)));
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetBorderIcons({.SystemMenu = true, .Minimize = false, .Maximize = false});
  SetBounds(0, 0, kGraphWidth, kGraphHeight);
  SetColor(clWhite);
  OnPaint = [this](TObject* sender) { FormPaint(sender); };
  // Plain Escape closes the window; other keys, Escape with Ctrl or Shift included, go to
  // LessonKey.
  OnShortcut = [this](const native::KeyEvent& key) {
    if (key.Which == native::Key::Escape && !key.Ctrl && !key.Shift)
      Close();
    else
      LessonKey(key);
  };
  OnContextPopup = [this](TPoint at) { LessonMenu(*this, at); };
}

void TGraphForm::FormPaint(TObject*) {
  const GraphLabels labels{std::string(TextOf(LessonText::Runner)), std::string(TextOf(LessonText::Bird)),
                           std::string(TextOf(LessonText::Time)), std::string(TextOf(LessonText::Distance)),
                           std::string(TextOf(LessonText::Speed))};
  DrawGraphs(Canvas(), ShownTick(), labels);
}

void TGraphForm::Follow() { Invalidate(); }

// A position of 0, 0, as ReadState sets it, counts as not yet placed. With Form1 at 100, 80 the
// window opens at 148, 128.
void TGraphForm::Toggle() {
  if (Visible()) {
    Close();
    return;
  }
  // The first time beside the main window, to its lower right, wherever the user put it since.
  if (Left() == 0 && Top() == 0 && Form1) SetBounds(Form1->Left() + 48, Form1->Top() + 48, Width(), Height());
  Show();
}

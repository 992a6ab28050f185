#pragma once
#include <string_view>

#include "animation/AnimationState.h"
#include "animation/Scene.h"
#include "app/FrameChanges.h"
#include "platform/graphics/Bitmap.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Manifest.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Timer.h"

// The program's one window. Its controls and their properties come from the stored
// description (Unit1Description.cpp); the tick reads the pictures resolved when the window is
// built and writes t0 and Image1 through SceneDisplay.
class TForm1 : public TForm, public SceneDisplay {
 public:
  TImage* Image1 = nullptr;
  TTimer* Timer1 = nullptr;
  TImage* Img_f = nullptr;
  TXPManifest* XPManifest1 = nullptr;
  TImage* Img_metka = nullptr;
  TImage* s1 = nullptr;
  TImage* s2 = nullptr;
  TImage* s3 = nullptr;
  TImage* s4 = nullptr;
  TImage* s5 = nullptr;
  TImage* s6 = nullptr;
  TImage* o1 = nullptr;
  TImage* o2 = nullptr;
  TImage* o3 = nullptr;
  TImage* o4 = nullptr;
  TImage* o5 = nullptr;
  TImage* o6 = nullptr;
  TImage* Img_metkaO = nullptr;
  TImage* Image2 = nullptr;
  TImage* t1 = nullptr;
  TImage* t2 = nullptr;
  TImage* t3 = nullptr;
  TImage* t4 = nullptr;
  TImage* t5 = nullptr;
  TImage* t6 = nullptr;
  TImage* t0 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TImage* Image3 = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TButton* Button3 = nullptr;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  // Also a step of time while the animation is stopped: a tick that runs with Timer1 off
  // announces the scene's new description (see Describe).
  void Timer1Timer(TObject* Sender);
  void FormPaint(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  // A repaint draws the watch faces from their stored picture; this puts the digit of the last
  // tick back on them.
  void FormPainted(TObject* Sender);

  explicit TForm1(TComponent* owner);

  std::string_view ClassName() const override { return "TForm1"; }
  // The client size that the stored description gives the window.
  static TSize StoredClientSize();

  const Picture& ShowDigit(const Picture& digit) override;
  void ShowFrame(const Picture& frame) override;

 protected:
  void ReadState() override;

 private:
  // Finds the pictures the tick reads, once the controls are made.
  void ResolvePictures();
  // The window's description (SceneDescription.h) of the frame composed from `shown`: while
  // the animation runs it is renewed only when the stopwatches change, once a model second;
  // with `announce` (a stop, a step) at once, to be said.
  void Describe(const AnimationState& shown, bool announce);

  ScenePictures pictures_;
  AnimationState shown_;  // the state the frame on screen was composed from
  StopwatchFaces faces_;
};

extern TForm1* Form1;

// The off-screen bitmaps: made by FormCreate, freed by FormDestroy.
extern TBitmap* FrameBitmap;
extern TBitmap* BirdBitmap;
extern TBitmap* RunnerBitmap;

// The animation's one state, from program start.
extern AnimationState Animation;

#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/widgets/Component.h"
#include "platform/widgets/Native.h"

class TForm;
class TWinControl;

// The desktop's own colours, read when asked for.
using TSystemColor = native::SystemColour;
TColor SystemColor(TSystemColor role);

// Something with a place on its parent: left and top in the parent's client coordinates.
// A hidden control is never painted and takes no input.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  std::string_view ClassName() const override { return "TControl"; }

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  TRect BoundsRect() const { return bounds_; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so is every parent up to the form (the form's own visibility aside).
  bool Showing() const;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  // The form the control sits on, through its parents; null when there is none.
  TForm* Form() const;
  // The control's rectangle in the client coordinates of its form.
  TRect FormRect() const;

  // What kind of control this is, asked without a cast (the paints of every tick ask it of
  // every control): null unless it is one.
  virtual TWinControl* AsWinControl() const { return nullptr; }
  virtual TForm* AsForm() const { return nullptr; }
  // The text the control draws itself (a label's caption), as a screen reader should read it;
  // null when it draws none.
  virtual const std::string* DrawnText() const { return nullptr; }

 protected:
  virtual void BoundsChanged(const TRect& /*old*/) {}
  virtual void VisibleChanged() {}
  virtual void ParentChanged(TWinControl* /*old*/) {}

 private:
  friend class TWinControl;

  TRect bounds_;
  bool visible_ = true;
  TWinControl* parent_ = nullptr;
};

// A control without a window of its own: the window control it sits on paints it on the
// form's surface, in the order of that parent's controls, so a later one lies above an
// earlier one.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;

  std::string_view ClassName() const override { return "TGraphicControl"; }

  // Draws the control with its top-left corner at `at`; the canvas is already clipped to what
  // is being repainted and to the control.
  virtual void Paint(TCanvas& canvas, TPoint at) = 0;
  // Draws again, at `scale` device pixels to the layout pixel, what would not stay sharp in
  // the surface's enlarged copy (text); the canvas and `at` are in device pixels.
  virtual void PaintScaled(TCanvas& /*device*/, TPoint /*at*/, int /*scale*/) {}
  // True when painting covers the whole rectangle with opaque pixels, so that nothing under
  // the control needs drawing when only its rectangle is repainted.
  virtual bool Opaque() const { return false; }
  // Asks the form to repaint the control's rectangle, or only these parts of it (in the
  // control's own coordinates).
  void Invalidate() const;
  void Invalidate(std::span<const TRect> parts) const;

 protected:
  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override;
  void ParentChanged(TWinControl* old) override;
};

// A control that may hold the keyboard focus and hold other controls. Either it has a native
// part (a button) that the backend shows, or the core draws it (a panel).
class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  std::string_view ClassName() const override { return "TWinControl"; }
  TWinControl* AsWinControl() const override { return const_cast<TWinControl*>(this); }

  // The rank among the parent's window controls for Tab and Shift+Tab.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool stop) { tabStop_ = stop; }
  bool Focused() const;
  void SetFocus();

  // The children, in the order they were given this parent.
  std::span<TControl* const> Controls() const { return controls_; }
  // The children's coordinates start here, measured from the control's top-left corner.
  virtual TPoint ClientOrigin() const { return {}; }
  // The colour its graphic children stand on.
  virtual TColor BackgroundColor() const;
  // The window controls under this one (itself excluded), in Tab order, depth first.
  std::vector<TWinControl*> TabOrderList() const;

  // Draws the control itself, without its children, with its top-left corner at `at`; a
  // control with a native part draws nothing here.
  virtual void PaintWindow(TCanvas& /*canvas*/, TPoint /*at*/) {}
  // What a key that clicks does to this control (a button clicks).
  virtual void KeyClick() {}

 protected:
  TWinControl(TComponent* owner, bool tabStop);

  // The native part, for controls that have one: made when the control comes onto a shown
  // form's window, destroyed before that window goes, placed and shown as the core says.
  virtual void CreateNative(native::NativeWindow& /*window*/) {}
  virtual void DestroyNative() {}
  virtual void PlaceNative(const TRect& /*onForm*/, bool /*showing*/) {}
  virtual void FocusNative() {}
  // The form's font changed; a control that takes its font from there applies it.
  virtual void FontChanged() {}

  // Makes, places or destroys the native parts of this control and all under it.
  void AttachNatives(native::NativeWindow& window);
  void DetachNatives();
  void PlaceNatives();

  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override;
  void ParentChanged(TWinControl* old) override;

 private:
  friend class TControl;
  friend class TForm;
  void Insert(TControl* child);
  void Remove(TControl* child);

  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_;
};

#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/widgets/Component.h"

class TWinControl;

// The desktop's own colours, read when asked for.
enum class TSystemColor { BtnFace, WindowText, WindowFrame };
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

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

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

// A control without a window of its own: the form it sits on paints it on its surface, in the
// order of the form's controls, so a later one lies above an earlier one.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;

  std::string_view ClassName() const override { return "TGraphicControl"; }

  // Draws the control at its place; the canvas is already clipped to what is being repainted.
  virtual void Paint(TCanvas& canvas) = 0;
  // True when painting covers the whole rectangle with opaque pixels, so that nothing under
  // the control needs drawing when only its rectangle is repainted.
  virtual bool Opaque() const { return false; }
  // Asks the form to repaint the control's rectangle.
  void Invalidate() const;

 protected:
  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override;
  void ParentChanged(TWinControl* old) override;

 private:
  void InvalidateOn(TWinControl* parent, const TRect& rect) const;
};

// The toolkit's window under a windowed control; each backend defines it.
struct TNativeWindow;

// A control with a window of its own, which paints itself and may hold the keyboard focus.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  std::string_view ClassName() const override { return "TWinControl"; }

  // The rank among the parent's windowed controls for Tab and Shift+Tab.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool stop);
  bool Focused() const;
  void SetFocus();

  // The children, in the order they were given this parent.
  std::span<TControl* const> Controls() const { return controls_; }
  // The children's coordinates start here, measured from the control's top-left corner.
  virtual TPoint ClientOrigin() const { return {}; }

  TNativeWindow& Native() const { return *native_; }

 protected:
  TWinControl(TComponent* owner, std::unique_ptr<TNativeWindow> native, bool tabStop);

  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override;
  void ParentChanged(TWinControl* old) override;
  // Puts the windowed children in their places again, after ClientOrigin has moved.
  void PlaceChildren();
  // The windowed children, sorted for Tab: by TabOrder, then in the order they came.
  std::vector<TWinControl*> TabOrderList() const;

 private:
  friend class TControl;
  void Insert(TControl* child);
  void Remove(TControl* child);
  void UpdateTabOrder();
  void PlaceWindow();

  std::unique_ptr<TNativeWindow> native_;
  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_;
};

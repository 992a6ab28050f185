/*
 * Places controls on their parents and keeps the form's picture, native parts and focus in step
 * with them. A setter stores the new state first and then calls a change hook; the hook asks the
 * form to repaint the places touched and, for window controls, moves or remakes the native parts.
 * Positions are relative to the parent, and OnForm and FormRect call each other up the chain to
 * turn them into form coordinates.
 */
#include "platform/widgets/Control.h"

#include <algorithm>

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"

namespace {

// Where a rectangle in `parent`'s client coordinates lies on the parent's form.
TRect OnForm(const TWinControl* parent, const TRect& rect) {
  // A parent without a parent is the root, whose client coordinates are the result already.
  // Otherwise, with a panel at (10, 20) and a client origin of (2, 2), a child at (5, 5) lies at
  // (17, 27).
  if (!parent || !parent->Parent()) return rect;
  const TRect outer = parent->FormRect();
  const TPoint origin = parent->ClientOrigin();
  return Offset(rect, {outer.Left + origin.X, outer.Top + origin.Y});
}

void InvalidateOn(const TWinControl* parent, const TRect& rect) {
  if (!parent) return;
  if (TForm* form = parent->Form()) form->Invalidate(OnForm(parent, rect));
}

}  // namespace

TColor SystemColor(TSystemColor role) { return Application->Native().SystemColor(role); }

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  if (parent_) parent_->Remove(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const TRect old = bounds_;
  bounds_ = Bounds(left, top, width, height);
  if (bounds_ != old) BoundsChanged(old);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
}

bool TControl::Showing() const {
  // The loop stops at the root without testing it, so controls on a hidden form still count as
  // showing.
  for (const TControl* c = this; c && c->parent_; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  TWinControl* old = parent_;
  if (old) old->Remove(this);
  parent_ = parent;
  if (parent_) parent_->Insert(this);
  ParentChanged(old);
}

TForm* TControl::Form() const {
  const TControl* root = this;
  while (root->parent_) root = root->parent_;
  return root->AsForm();
}

TRect TControl::FormRect() const { return OnForm(parent_, bounds_); }

void TGraphicControl::Invalidate() const { InvalidateOn(Parent(), BoundsRect()); }

void TGraphicControl::Invalidate(std::span<const TRect> parts) const {
  // The parts are moved from the control's coordinates to the parent's and cut to the control's
  // bounds.
  for (const TRect& part : parts)
    InvalidateOn(Parent(), Intersect(Offset(part, {Left(), Top()}), BoundsRect()));
}

void TGraphicControl::BoundsChanged(const TRect& old) {
  if (!Visible()) return;
  InvalidateOn(Parent(), old);
  Invalidate();
}

// Hiding needs the repaint too, to bring back what lay underneath.
void TGraphicControl::VisibleChanged() { Invalidate(); }

void TGraphicControl::ParentChanged(TWinControl* old) {
  if (!Visible()) return;
  InvalidateOn(old, BoundsRect());
  Invalidate();
}

TWinControl::TWinControl(TComponent* owner, bool tabStop) : TControl(owner), tabStop_(tabStop) {}

TWinControl::~TWinControl() {
  // Done before the children are cut loose: Forget climbs from the focused control through its
  // parents, and a focused child has to lead here.
  if (TForm* form = Form(); form && form != this) form->Forget(*this);
  // The children outlive this control only when someone else owns them; they are left parentless.
  for (TControl* child : controls_) child->parent_ = nullptr;
}

bool TWinControl::Focused() const {
  const TForm* form = Form();
  return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  if (TForm* form = Form()) form->FocusControl(*this);
}

TColor TWinControl::BackgroundColor() const { return SystemColor(TSystemColor::BtnFace); }

std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> children;
  for (TControl* child : controls_)
    if (auto* windowed = child->AsWinControl()) children.push_back(windowed);
  // Stable, so children of equal rank, such as the default -1, keep the order in which they were
  // added.
  std::stable_sort(children.begin(), children.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  std::vector<TWinControl*> list;
  for (TWinControl* child : children) {
    list.push_back(child);
    const std::vector<TWinControl*> under = child->TabOrderList();
    list.insert(list.end(), under.begin(), under.end());
  }
  return list;
}

void TWinControl::AttachNatives(native::NativeWindow& window) {
  CreateNative(window);
  for (TControl* child : controls_)
    if (auto* windowed = child->AsWinControl()) windowed->AttachNatives(window);
  PlaceNatives();
}

void TWinControl::DetachNatives() {
  for (TControl* child : controls_)
    if (auto* windowed = child->AsWinControl()) windowed->DetachNatives();
  DestroyNative();
}

void TWinControl::PlaceNatives() {
  PlaceNative(FormRect(), Showing());
  for (TControl* child : controls_)
    if (auto* windowed = child->AsWinControl()) windowed->PlaceNatives();
}

void TWinControl::Insert(TControl* child) { controls_.push_back(child); }

void TWinControl::Remove(TControl* child) { std::erase(controls_, child); }

void TWinControl::BoundsChanged(const TRect& old) {
  InvalidateOn(Parent(), old);
  InvalidateOn(Parent(), BoundsRect());
  // Natives further down are placed in form coordinates, so they move when this control does.
  PlaceNatives();
}

void TWinControl::VisibleChanged() {
  InvalidateOn(Parent(), BoundsRect());
  if (TForm* form = Form(); form && form != this && !Showing()) form->Forget(*this);
  PlaceNatives();
}

void TWinControl::ParentChanged(TWinControl* old) {
  InvalidateOn(old, BoundsRect());
  // The native parts belong to the old form's window and go before new ones are made on the new
  // form's. Forget still finds a focused descendant, whose parents lead to this control.
  DetachNatives();
  if (old)
    if (TForm* form = old->Form()) form->Forget(*this);
  if (TForm* form = Form()) AttachNatives(form->Window());
  InvalidateOn(Parent(), BoundsRect());
}

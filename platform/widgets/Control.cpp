#include "platform/widgets/Control.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

#include "platform/widgets/Form.h"
#include "platform/widgets/QtNative.h"

TColor SystemColor(TSystemColor role) {
  // Qt has no role for the thin frame line; Shadow is its colour for dark edges.
  static constexpr QPalette::ColorRole kRoles[] = {QPalette::Button, QPalette::WindowText,
                                                   QPalette::Shadow};
  return ToTColor(QApplication::palette().color(kRoles[static_cast<int>(role)]));
}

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

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  TWinControl* old = parent_;
  if (old) old->Remove(this);
  parent_ = parent;
  if (parent_) parent_->Insert(this);
  ParentChanged(old);
}

void TGraphicControl::Invalidate() const { InvalidateOn(Parent(), BoundsRect()); }

void TGraphicControl::InvalidateOn(TWinControl* parent, const TRect& rect) const {
  if (auto* form = dynamic_cast<TForm*>(parent)) form->Invalidate(rect);
}

void TGraphicControl::BoundsChanged(const TRect& old) {
  if (!Visible()) return;
  InvalidateOn(Parent(), old);
  Invalidate();
}

void TGraphicControl::VisibleChanged() { Invalidate(); }

void TGraphicControl::ParentChanged(TWinControl* old) {
  if (!Visible()) return;
  InvalidateOn(old, BoundsRect());
  Invalidate();
}

TWinControl::TWinControl(TComponent* owner, std::unique_ptr<TNativeWindow> native, bool tabStop)
    : TControl(owner), native_(std::move(native)), tabStop_(tabStop) {
  WidgetOf(*this)->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

TWinControl::~TWinControl() {
  // The children outlive this window only when someone else owns them; they are left parentless.
  for (TControl* child : controls_) child->parent_ = nullptr;
}

void TWinControl::SetTabOrder(int order) {
  tabOrder_ = order;
  if (Parent()) Parent()->UpdateTabOrder();
}

void TWinControl::SetTabStop(bool stop) {
  tabStop_ = stop;
  WidgetOf(*this)->setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus);
}

bool TWinControl::Focused() const { return WidgetOf(*this)->hasFocus(); }

void TWinControl::SetFocus() { WidgetOf(*this)->setFocus(Qt::OtherFocusReason); }

std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> list;
  for (TControl* child : controls_)
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) list.push_back(windowed);
  std::stable_sort(list.begin(), list.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  return list;
}

void TWinControl::UpdateTabOrder() {
  const std::vector<TWinControl*> list = TabOrderList();
  for (std::size_t i = 1; i < list.size(); ++i)
    QWidget::setTabOrder(WidgetOf(*list[i - 1]), WidgetOf(*list[i]));
}

void TWinControl::Insert(TControl* child) { controls_.push_back(child); }

void TWinControl::Remove(TControl* child) { std::erase(controls_, child); }

void TWinControl::PlaceWindow() {
  const TPoint origin = Parent() ? Parent()->ClientOrigin() : TPoint{};
  WidgetOf(*this)->setGeometry(Left() + origin.X, Top() + origin.Y, Width(), Height());
}

void TWinControl::PlaceChildren() {
  for (TControl* child : controls_)
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->PlaceWindow();
}

void TWinControl::BoundsChanged(const TRect&) { PlaceWindow(); }

void TWinControl::VisibleChanged() {
  if (Parent()) WidgetOf(*this)->setVisible(Visible());
}

void TWinControl::ParentChanged(TWinControl*) {
  QWidget* widget = WidgetOf(*this);
  widget->setParent(Parent() ? WidgetOf(*Parent()) : nullptr);
  PlaceWindow();
  if (!Parent()) return;
  // Qt hides a widget that changes parent.
  widget->setVisible(Visible());
  Parent()->UpdateTabOrder();
}

// The window's accessible objects. The standard object of the client area knows its location,
// its focus and its child windows (the push buttons); the one here stands in front of it and
// adds the drawn texts as simple elements: child 1 the scene's description (when the core
// gives one), then a child per label shown, then the standard object's children. The window's
// own object is the standard one with its role and name said outright (a window, and its
// caption), which not every implementation of the standard object answers.
#include "platform/widgets/win32/Win32Accessible.h"

#include <oleacc.h>

#include <atomic>
#include <utility>

struct AccessibleState {
  HWND Window = nullptr;  // null once the window is gone
  std::wstring Scene;
  std::vector<std::wstring> Labels;

  long TextCount() const { return static_cast<long>(Labels.size()) + (Scene.empty() ? 0 : 1); }
  // The text of child `id` (from 1), or null when `id` is not a text.
  const std::wstring* Text(long id) const {
    if (!Scene.empty() && id == 1) return &Scene;
    const long label = id - 1 - (Scene.empty() ? 0 : 1);
    return label >= 0 && label < static_cast<long>(Labels.size()) ? &Labels[static_cast<std::size_t>(label)] : nullptr;
  }
  bool IsScene(long id) const { return !Scene.empty() && id == 1; }
};

namespace {

VARIANT ChildVariant(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

long ChildId(const VARIANT& v) { return v.vt == VT_I4 ? v.lVal : -1; }

class WindowAccessible final : public IAccessible {
 public:
  // `objectId` OBJID_CLIENT or OBJID_WINDOW.
  WindowAccessible(std::shared_ptr<AccessibleState> state, LONG objectId)
      : state_(std::move(state)), client_(objectId == OBJID_CLIENT) {
    CreateStdAccessibleObject(state_->Window, objectId, __uuidof(IAccessible), reinterpret_cast<void**>(&standard_));
  }
  WindowAccessible(const WindowAccessible&) = delete;
  WindowAccessible& operator=(const WindowAccessible&) = delete;
  bool Ready() const { return standard_ != nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: the screen readers call IAccessible's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return Gone() ? RPC_E_DISCONNECTED : standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (!count) return E_POINTER;
    long standardCount = 0;
    const HRESULT result = standard_->get_accChildCount(&standardCount);
    *count = TextCount() + (SUCCEEDED(result) ? standardCount : 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (!out) return E_POINTER;
    *out = nullptr;
    const long id = ChildId(child);
    if (id <= CHILDID_SELF) return E_INVALIDARG;
    if (Text(id)) return S_FALSE;  // a simple element, asked about through this object
    return standard_->get_accChild(Standard(child), out);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (!name) return E_POINTER;
    std::wstring caption;
    const std::wstring* text = Text(ChildId(child));
    if (!client_ && ChildId(child) == CHILDID_SELF) {
      caption.resize(static_cast<std::size_t>(GetWindowTextLengthW(state_->Window)) + 1);
      caption.resize(static_cast<std::size_t>(GetWindowTextW(state_->Window, caption.data(), static_cast<int>(caption.size()))));
      text = &caption;
    }
    if (text) {
      *name = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
      return *name ? S_OK : E_OUTOFMEMORY;
    }
    return standard_->get_accName(Standard(child), name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return TextsHaveNone(child, value, &IAccessible::get_accValue);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return TextsHaveNone(child, description, &IAccessible::get_accDescription);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (!role) return E_POINTER;
    const long id = ChildId(child);
    if (Text(id)) {
      // The description stands for the picture, as a picture's alternative text does.
      *role = ChildVariant(state_->IsScene(id) ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_STATICTEXT);
      return S_OK;
    }
    if (!client_ && id == CHILDID_SELF) {
      *role = ChildVariant(ROLE_SYSTEM_WINDOW);
      return S_OK;
    }
    return standard_->get_accRole(Standard(child), role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (!state) return E_POINTER;
    if (Text(ChildId(child))) {
      *state = ChildVariant(STATE_SYSTEM_READONLY);
      return S_OK;
    }
    return standard_->get_accState(Standard(child), state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return TextsHaveNone(child, help, &IAccessible::get_accHelp);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (Text(ChildId(child))) return DISP_E_MEMBERNOTFOUND;
    return standard_->get_accHelpTopic(file, Standard(child), topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return TextsHaveNone(child, shortcut, &IAccessible::get_accKeyboardShortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    const HRESULT result = standard_->get_accFocus(focus);
    if (SUCCEEDED(result) && focus) Ours(*focus);
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    const HRESULT result = standard_->get_accSelection(selection);
    if (SUCCEEDED(result) && selection) Ours(*selection);
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return TextsHaveNone(child, action, &IAccessible::get_accDefaultAction);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (Text(ChildId(child))) return DISP_E_MEMBERNOTFOUND;
    return standard_->accSelect(flags, Standard(child));
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    // The texts are drawn inside the client area, which is where they are said to be.
    if (Text(ChildId(child))) return standard_->accLocation(left, top, width, height, ChildVariant(CHILDID_SELF));
    return standard_->accLocation(left, top, width, height, Standard(child));
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (!end) return E_POINTER;
    VariantInit(end);
    const long id = ChildId(start);
    long count = 0;
    get_accChildCount(&count);
    long to = 0;
    if (id == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD) to = 1;
    else if (id == CHILDID_SELF && direction == NAVDIR_LASTCHILD) to = count;
    else if (id > CHILDID_SELF && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)) to = id + 1;
    else if (id > CHILDID_SELF && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)) to = id - 1;
    else return standard_->accNavigate(direction, start, end);
    if (to < 1 || to > count) return S_FALSE;
    *end = ChildVariant(to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    const HRESULT result = standard_->accHitTest(x, y, at);
    if (SUCCEEDED(result) && at) Ours(*at);
    return result;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (Text(ChildId(child))) return DISP_E_MEMBERNOTFOUND;
    return standard_->accDoDefaultAction(Standard(child));
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~WindowAccessible() {
    if (standard_) standard_->Release();
  }

  bool Gone() const { return state_->Window == nullptr || !standard_; }

  // The drawn texts are the client area's children; the window's object has none of its own.
  long TextCount() const { return client_ ? state_->TextCount() : 0; }
  const std::wstring* Text(long id) const { return client_ ? state_->Text(id) : nullptr; }

  // A child of ours as the standard object numbers it: the texts come before its children.
  VARIANT Standard(const VARIANT& child) const {
    const long id = ChildId(child);
    return id > CHILDID_SELF ? ChildVariant(id - TextCount()) : child;
  }
  // A child of the standard object's as this object numbers it.
  void Ours(VARIANT& child) const {
    if (child.vt == VT_I4 && child.lVal > CHILDID_SELF) child.lVal += TextCount();
  }

  // A text has no value, description, help, shortcut or action.
  HRESULT TextsHaveNone(const VARIANT& child, BSTR* out, HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, BSTR*)) {
    if (Gone()) return RPC_E_DISCONNECTED;
    if (!out) return E_POINTER;
    if (Text(ChildId(child))) {
      *out = nullptr;
      return S_FALSE;
    }
    return (standard_->*ask)(Standard(child), out);
  }

  std::atomic<ULONG> references_{1};
  std::shared_ptr<AccessibleState> state_;
  const bool client_;
  IAccessible* standard_ = nullptr;
};

}  // namespace

AccessibleTexts::AccessibleTexts(HWND window) : state_(std::make_shared<AccessibleState>()) { state_->Window = window; }

AccessibleTexts::~AccessibleTexts() { state_->Window = nullptr; }

void AccessibleTexts::Set(const native::DrawnTexts& texts) {
  AccessibleState next;
  next.Window = state_->Window;
  next.Scene = Widen(texts.Scene);
  for (const std::string& label : texts.Labels) next.Labels.push_back(Widen(label));
  const AccessibleState before = std::exchange(*state_, std::move(next));
  const AccessibleState& now = *state_;
  if (!now.Window) return;
  if (now.TextCount() != before.TextCount() || now.Scene.empty() != before.Scene.empty()) {
    NotifyWinEvent(EVENT_OBJECT_REORDER, now.Window, OBJID_CLIENT, CHILDID_SELF);
  } else {
    for (long id = 1; id <= now.TextCount(); ++id)
      if (*now.Text(id) != *before.Text(id)) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, now.Window, OBJID_CLIENT, id);
  }
  if (texts.Announce && !now.Scene.empty()) NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, now.Window, OBJID_CLIENT, 1);
}

LRESULT AccessibleTexts::Answer(WPARAM flags, LPARAM objectId) {
  const LONG id = static_cast<LONG>(objectId);
  if ((id != OBJID_CLIENT && id != OBJID_WINDOW) || !state_->Window) return 0;
  // The object crosses to the screen reader's process through COM, on this thread.
  static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)com;
  auto* object = new WindowAccessible(state_, id);
  const LRESULT answer = object->Ready() ? LresultFromObject(__uuidof(IAccessible), flags, object) : 0;
  object->Release();
  return answer;
}

// The form's window and its push buttons: Win32 windows that show what the core says and
// report what the user does. The core does Tab, Space and Enter itself, so there is no dialog
// manager (IsDialogMessage) and no default push button; the buttons report those keys instead
// of acting on them.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include "platform/widgets/win32/Win32Accessible.h"
#include "platform/widgets/win32/Win32Native.h"

// After windows.h, which it needs.
#include <commdlg.h>

namespace win32 {

namespace {

struct KeyName {
  WPARAM VirtualKey;
  wchar_t Character;  // what the key types, which WM_CHAR then brings
  native::Key Which;
};
constexpr KeyName kKeys[] = {
    {VK_TAB, L'\t', native::Key::Tab},
    {VK_SPACE, L' ', native::Key::Space},
    {VK_RETURN, L'\r', native::Key::Enter},
    {VK_ESCAPE, L'\x1b', native::Key::Escape},
    {VK_LEFT, 0, native::Key::Left},
    {VK_RIGHT, 0, native::Key::Right},
    {VK_HOME, 0, native::Key::Home},
    {VK_F1, 0, native::Key::F1},
    {VK_F10, 0, native::Key::F10},
    {VK_APPS, 0, native::Key::Menu},
};

// Letters by their place: the scan code of the key that types S, G or T on a US layout,
// whatever the layout makes of it (its virtual key follows the layout).
struct LetterPlace {
  unsigned ScanCode;
  native::Key Which;
};
constexpr LetterPlace kLetters[] = {{0x1F, native::Key::S}, {0x22, native::Key::G}, {0x14, native::Key::T}};

unsigned ScanCodeOf(LPARAM flags) { return static_cast<unsigned>((flags >> 16) & 0xFF); }

native::Key LetterAt(LPARAM flags) {
  if (flags & (1 << 24)) return native::Key::Other;  // an extended key: none of the letters
  for (const LetterPlace& letter : kLetters)
    if (letter.ScanCode == ScanCodeOf(flags)) return letter.Which;
  return native::Key::Other;
}

const KeyName* FindKey(WPARAM virtualKey) {
  for (const KeyName& name : kKeys)
    if (name.VirtualKey == virtualKey) return &name;
  return nullptr;
}

// A key the core gives a meaning to, by its virtual key or its place.
bool Meaningful(WPARAM virtualKey, LPARAM flags) { return FindKey(virtualKey) || LetterAt(flags) != native::Key::Other; }

bool TypedByKey(WPARAM character) {
  return character != 0 &&
         std::any_of(std::begin(kKeys), std::end(kKeys), [&](const KeyName& name) { return name.Character == character; });
}

// WM_KEYDOWN or WM_KEYUP (WM_SYSKEYDOWN, WM_SYSKEYUP for F10). Bit 30 of a key-down says the
// key was already down: auto-repeat.
native::KeyEvent ToKeyEvent(UINT message, WPARAM virtualKey, LPARAM flags) {
  const KeyName* name = FindKey(virtualKey);
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  return {.Which = name ? name->Which : LetterAt(flags),
          .Down = down,
          .Shift = GetKeyState(VK_SHIFT) < 0,
          .Ctrl = GetKeyState(VK_CONTROL) < 0,
          .AutoRepeat = down && (flags & (1 << 30)) != 0,
          .Time = static_cast<DWORD>(GetMessageTime())};
}

bool IsKey(UINT message) { return message == WM_KEYDOWN || message == WM_KEYUP; }
// F10 comes as a system key, which would otherwise enter the window menu.
bool IsF10(UINT message, WPARAM virtualKey) {
  return (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) && virtualKey == VK_F10;
}

// The menu and the save dialog are modal loops of their own: they open from the window's
// queue, once the report that asked for them has returned, never inside it.
constexpr UINT kOpenMenu = WM_APP + 1;
constexpr UINT kOpenSaveDialog = WM_APP + 2;

// The layout pixels that cover a rectangle of device pixels.
TRect Unscaled(const RECT& r, int scale) {
  return {r.left / scale, r.top / scale, (r.right + scale - 1) / scale, (r.bottom + scale - 1) / scale};
}

// The rectangles of the window's update region, before BeginPaint validates it.
std::vector<RECT> UpdateRectangles(HWND window) {
  std::vector<RECT> rects;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetUpdateRgn(window, region, FALSE) > NULLREGION) {
    std::vector<unsigned char> bytes(GetRegionData(region, 0, nullptr));
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (!bytes.empty() && GetRegionData(region, static_cast<DWORD>(bytes.size()), data)) {
      const auto* first = reinterpret_cast<const RECT*>(data->Buffer);
      rects.assign(first, first + data->rdh.nCount);
    }
  }
  DeleteObject(region);
  return rects;
}

// The icon, its mask applied by the core's decoder, as a 32-bit icon with alpha.
HICON MakeIcon(const native::IconPixels& icon) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), icon.Width, -icon.Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!colour) return nullptr;
  std::memcpy(bits, icon.Pixels.data(), icon.Pixels.size() * sizeof(std::uint32_t));
  // Word-aligned rows of a 1-bit bitmap, all clear: the alpha channel says what shows.
  const std::vector<unsigned char> clear(static_cast<std::size_t>((icon.Width + 15) / 16 * 2 * icon.Height));
  HBITMAP mask = CreateBitmap(icon.Width, icon.Height, 1, 1, clear.data());
  ICONINFO parts{TRUE, 0, 0, mask, colour};
  HICON made = CreateIconIndirect(&parts);
  DeleteObject(mask);
  DeleteObject(colour);
  return made;
}

class Win32Window;

class Win32Button final : public native::NativeButton {
 public:
  Win32Button(Win32Window& window, HWND parent, native::ButtonEvents& events);
  ~Win32Button() override;

  void Place(const TRect& bounds) override {
    bounds_ = bounds;
    Layout();
  }
  void SetVisible(bool visible) override { ShowWindow(button_, visible ? SW_SHOWNA : SW_HIDE); }
  void SetCaption(std::string_view utf8) override { SetWindowTextW(button_, Widen(utf8).c_str()); }
  void SetFont(const TFont& font) override {
    font_ = font;
    Layout();
  }
  void SetFocus() override {
    Focus();
    // Windows hides focus rectangles until the keyboard has been used in the window; the
    // button that starts with the focus shows it from the start.
    SendMessageW(GetAncestor(button_, GA_ROOT), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  }

  // The focus given by the program, not by the user.
  void Focus() {
    programmatic_ = true;
    ::SetFocus(button_);
    programmatic_ = false;
  }
  void Layout();
  void Clicked() { events_.Clicked(); }
  HWND Handle() const { return button_; }

 private:
  static LRESULT CALLBACK Proc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  Win32Window& window_;
  native::ButtonEvents& events_;
  HWND button_;
  WNDPROC original_;
  TRect bounds_;
  TFont font_;
  bool programmatic_ = false;
};

struct StyleBit {
  bool native::Frame::*Wanted;
  DWORD Style;
};
// The frame's parts each flag brings, after a caption bar that every frame has.
constexpr StyleBit kStyleBits[] = {
    {&native::Frame::Sizeable, WS_THICKFRAME},
    {&native::Frame::SystemMenu, WS_SYSMENU},
    {&native::Frame::Minimize, WS_MINIMIZEBOX},
    {&native::Frame::Maximize, WS_MAXIMIZEBOX},
};

// The window presents the core's pixels one rectangle at a time, as they are: at a scale of 2
// the core hands over pixels at twice the resolution, which SetDIBitsToDevice copies one to
// one, straight from the core's surface.
class Win32Window final : public native::NativeWindow {
 public:
  Win32Window(Shared& shared, native::WindowEvents& events) : shared_(shared), events_(events) {
    window_ = CreateWindowExW(WS_EX_LAYERED, shared_.WindowClass.c_str(), L"", Style(), CW_USEDEFAULT, CW_USEDEFAULT,
                              0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) throw std::runtime_error("the window could not be created");
    SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
    accessible_ = std::make_unique<AccessibleTexts>(window_);
  }

  ~Win32Window() override {
    accessible_.reset();
    DestroyWindow(window_);
    if (icon_) DestroyIcon(icon_);
  }

  std::unique_ptr<native::NativeButton> MakeButton(native::ButtonEvents& events) override {
    auto button = std::make_unique<Win32Button>(*this, window_, events);
    buttons_.push_back(button.get());
    return button;
  }
  void Forget(Win32Button* button) {
    std::erase(buttons_, button);
    if (focus_ == button->Handle()) focus_ = nullptr;
  }

  void SetCaption(std::string_view utf8) override { SetWindowTextW(window_, Widen(utf8).c_str()); }
  void SetDrawnTexts(const native::DrawnTexts& texts) override { accessible_->Set(texts); }

  void SetIcon(const native::IconPixels& pixels) override {
    HICON icon = MakeIcon(pixels);
    if (!icon) throw std::runtime_error("the window's icon could not be made");
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    if (icon_) DestroyIcon(icon_);
    icon_ = icon;
  }

  void SetFrame(const native::Frame& frame) override {
    frame_ = frame;
    SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(Style() | (IsWindowVisible(window_) ? WS_VISIBLE : 0)));
    SetLayeredWindowAttributes(window_, 0, static_cast<BYTE>(std::clamp(frame.Opacity, 0, 255)), LWA_ALPHA);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplySize();
  }

  void SetClientSize(TSize client) override {
    client_ = client;
    ApplySize();
  }

  void Move(TPoint clientTopLeft) override {
    const native::FrameExtents frame = Extents();
    SetWindowPos(window_, nullptr, clientTopLeft.X - frame.Left, clientTopLeft.Y - frame.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // What the frame of this style adds round a client area, at the window's resolution.
  native::FrameExtents Extents() override {
    RECT around{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&around, Style(), FALSE, WS_EX_LAYERED, GetDpiForWindow(window_));
    return {.Left = -around.left, .Right = around.right, .Top = -around.top, .Bottom = around.bottom};
  }

  void Show() override {
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
  }
  void Hide() override { ShowWindow(window_, SW_HIDE); }

  // What the core asks to be shown is kept here and painted all at once after the report:
  // the window's update region would cost an InvalidateRect a rectangle, its reading and
  // BeginPaint, each a round trip to the Wine server under Wine. A tick or a task of the
  // sink's has the window painted as it returns; any other report, one message posted to
  // the window. A rectangle inside one already due adds nothing.
  void Update(const TRect& area) override {
    if (area.IsEmpty() || std::any_of(due_.begin(), due_.end(), [&](const TRect& r) { return r.Contains(area); }))
      return;
    std::erase_if(due_, [&](const TRect& r) { return area.Contains(r); });
    due_.push_back(area);
    if (paintPosted_) return;
    if (shared_.Reporting) {
      shared_.PaintsDue.push_back(window_);
      paintPosted_ = true;
      return;
    }
    paintPosted_ = PostMessageW(window_, kPaintDue, 0, 0) != 0;
    if (!paintPosted_) {  // a full queue: the window's own update region takes it instead
      const TRect device = Scaled(area, shared_.Scale);
      const RECT rect{device.Left, device.Top, device.Right, device.Bottom};
      InvalidateRect(window_, &rect, FALSE);
    }
  }

  // Only from inside a paint (WM_PAINT's or the one Update posts), which the core keeps to.
  void Present(const TRect& area, const TColor* pixels, int stride) override {
    const int scale = shared_.Scale;
    const int width = area.Width() * scale;
    const int height = area.Height() * scale;
    BITMAPINFO info{};
    // Top-down rows of 32-bit words: the core's surface as it is, `stride` words a row. The
    // bitmap is the area's whole rows, from their starts, and the copy begins `left` words in:
    // a bitmap declared from the area's first pixel would end `left` words beyond the buffer
    // when the area reaches the surface's last row, and GDI may read every word declared.
    const int left = area.Left * scale;
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), stride, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    SetDIBitsToDevice(paintDc_, left, area.Top * scale, static_cast<DWORD>(width), static_cast<DWORD>(height), left, 0,
                      0, static_cast<UINT>(height), pixels - left, &info, DIB_RGB_COLORS);
  }

  void PopupMenu(std::span<const native::MenuItem> items, TPoint at) override {
    menu_.clear();
    for (const native::MenuItem& item : items) menu_.push_back(Widen(item.Text + "\t" + item.Key));
    menuAt_ = {at.X * shared_.Scale, at.Y * shared_.Scale};
    PostMessageW(window_, kOpenMenu, 0, 0);
  }

  void Save(const native::SaveOffer& offer) override {
    saveName_ = Widen(offer.FileName);
    saveExtension_ = Widen(offer.Extension);
    // "Kind (*.ext)", "*.ext", ending in two nulls.
    const std::wstring pattern = L"*." + saveExtension_;
    saveFilter_ = Widen(offer.Kind) + L" (" + pattern + L")" + std::wstring(1, L'\0') + pattern + std::wstring(2, L'\0');
    PostMessageW(window_, kOpenSaveDialog, 0, 0);
  }

  Shared& Context() const { return shared_; }

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->window_ = window;
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
  }

 private:
  DWORD Style() const {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    for (const StyleBit& bit : kStyleBits)
      if (frame_.*bit.Wanted) style |= bit.Style;
    return style;
  }

  // The window's outer size for its client area, with the frame Windows draws at `dpi`.
  TSize OuterSize(UINT dpi) const {
    RECT outer{0, 0, client_.Width * shared_.Scale, client_.Height * shared_.Scale};
    AdjustWindowRectExForDpi(&outer, Style(), FALSE, WS_EX_LAYERED, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
  }

  void ApplySize() {
    const TSize outer = OuterSize(GetDpiForWindow(window_));
    SetWindowPos(window_, nullptr, 0, 0, outer.Width, outer.Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // What Update asked for, through the window's device context, which leaves out the
  // buttons as BeginPaint's does.
  void PaintDue() {
    paintPosted_ = false;
    const std::vector<TRect> due = std::exchange(due_, {});
    paintDc_ = GetDC(window_);
    for (const TRect& area : due) events_.Paint(area);
    ReleaseDC(window_, paintDc_);
    paintDc_ = nullptr;
  }

  // What the window system asks for: an expose, the first showing.
  void Paint() {
    const std::vector<RECT> rects = UpdateRectangles(window_);
    PAINTSTRUCT paint;
    paintDc_ = BeginPaint(window_, &paint);
    for (const RECT& rect : rects) events_.Paint(Unscaled(rect, shared_.Scale));
    EndPaint(window_, &paint);
    paintDc_ = nullptr;
  }

  // A window that comes back to the front gives the focus back to the button that had it.
  void Activated(bool active) {
    if (!active) {
      const HWND focus = GetFocus();
      focus_ = focus && IsChild(window_, focus) ? focus : nullptr;
      return;
    }
    for (Win32Button* button : buttons_)
      if (button->Handle() == focus_) button->Focus();
  }

  void OpenMenu() {
    if (menu_.empty()) return;
    HMENU menu = CreatePopupMenu();
    for (std::size_t index = 0; index < menu_.size(); ++index)
      AppendMenuW(menu, MF_STRING, index + 1, menu_[index].c_str());
    POINT at{menuAt_.X, menuAt_.Y};
    ClientToScreen(window_, &at);
    SetForegroundWindow(window_);
    const ModalScope modal(shared_);
    const int chosen = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                                                       at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen > 0) events_.MenuChosen(chosen - 1);
  }

  void OpenSaveDialog() {
    std::wstring path = saveName_;
    path.resize(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = saveFilter_.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrDefExt = saveExtension_.c_str();
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    {
      const ModalScope modal(shared_);
      if (!GetSaveFileNameW(&dialog)) return;
    }
    path.resize(std::wcslen(path.c_str()));
    events_.SavePathChosen(Narrow(path));
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case kOpenMenu:
        OpenMenu();
        return 0;
      case kOpenSaveDialog:
        OpenSaveDialog();
        return 0;
      case kPaintDue:
        PaintDue();
        return 0;
      case WM_CONTEXTMENU: {  // a right click on the window or on a button, which passes it up
        if (lParam == -1) return 0;  // from the keyboard: the menu key comes as a key
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(window_, &at);
        events_.ContextClicked({at.x / shared_.Scale, at.y / shared_.Scale});
        return 0;
      }
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
        if (!IsF10(message, wParam)) break;
        events_.KeyPressed(ToKeyEvent(message, wParam, lParam));
        return 0;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_ENTERSIZEMOVE:  // the window's move loop, or the system menu's
      case WM_ENTERMENULOOP:
        EnterModal(shared_);
        break;
      case WM_EXITSIZEMOVE:
      case WM_EXITMENULOOP:
        LeaveModal(shared_);
        break;
      case WM_ERASEBKGND:
        return 1;  // every pixel of the client area is presented
      case WM_CLOSE:  // the close box, Alt+F4, the system menu, the task bar
        events_.CloseRequested();
        return 0;
      case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
          for (Win32Button* button : buttons_)
            if (button->Handle() == reinterpret_cast<HWND>(lParam)) button->Clicked();
        return 0;
      case WM_KEYDOWN:
      case WM_KEYUP:
        events_.KeyPressed(ToKeyEvent(message, wParam, lParam));
        return 0;
      case WM_ACTIVATE:
        Activated(LOWORD(wParam) != WA_INACTIVE);
        if (LOWORD(wParam) != WA_INACTIVE && focus_) return 0;
        break;
      case WM_DPICHANGED: {
        // Moved to a monitor of another scale: the process keeps its one whole factor, so the
        // client area keeps its size in pixels; only the frame, which Windows draws at the
        // monitor's scale, changes round it, where Windows suggests.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const TSize outer = OuterSize(HIWORD(wParam));
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, outer.Width, outer.Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_GETMINMAXINFO: {
        // Windows caps a window at about the screen's size unless told otherwise; the frame the
        // core asked for may be larger (--scale for a projector) and is allowed whole.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const TSize outer = OuterSize(GetDpiForWindow(window_));
        limits->ptMaxTrackSize.x = std::max<LONG>(limits->ptMaxTrackSize.x, outer.Width);
        limits->ptMaxTrackSize.y = std::max<LONG>(limits->ptMaxTrackSize.y, outer.Height);
        return 0;
      }
      case WM_GETOBJECT:  // a screen reader asks for the client area's texts
        if (accessible_)
          if (const LRESULT answer = accessible_->Answer(wParam, lParam)) return answer;
        break;
      case WM_SIZE:  // reported only when the desktop, not the core, resized a shown window
        if (wParam != SIZE_MINIMIZED && IsWindowVisible(window_)) {
          const TSize client{LOWORD(lParam) / shared_.Scale, HIWORD(lParam) / shared_.Scale};
          if (client != client_) events_.Resized(client);
        }
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
  }

  Shared& shared_;
  native::WindowEvents& events_;
  HWND window_ = nullptr;
  HICON icon_ = nullptr;
  HDC paintDc_ = nullptr;
  std::vector<TRect> due_;  // what Update asked for since the last paint of it
  bool paintPosted_ = false;  // a paint of what is due is on its way, sent or posted
  HWND focus_ = nullptr;
  native::Frame frame_{.Sizeable = false, .SystemMenu = true, .Minimize = false, .Maximize = false};
  TSize client_;
  std::vector<Win32Button*> buttons_;
  std::unique_ptr<AccessibleTexts> accessible_;
  std::vector<std::wstring> menu_;
  TPoint menuAt_;
  std::wstring saveName_;
  std::wstring saveExtension_;
  std::wstring saveFilter_;
};

Win32Button::Win32Button(Win32Window& window, HWND parent, native::ButtonEvents& events)
    : window_(window), events_(events),
      button_(CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {
  if (!button_) throw std::runtime_error("a button could not be created");
  SetWindowLongPtrW(button_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
}

Win32Button::~Win32Button() {
  window_.Forget(this);
  DestroyWindow(button_);
}

void Win32Button::Layout() {
  Shared& shared = window_.Context();
  const TRect device = Scaled(bounds_, shared.Scale);
  SetWindowPos(button_, nullptr, device.Left, device.Top, device.Width(), device.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(button_, WM_SETFONT,
               reinterpret_cast<WPARAM>(EmbeddedFont(shared, font_.PixelHeight() * shared.Scale, font_.Italic)), TRUE);
}

LRESULT CALLBACK Win32Button::Proc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Button*>(GetWindowLongPtrW(button, GWLP_USERDATA));
  return self->Handle(message, wParam, lParam);
}

// The keys the core gives a meaning to go to it, not to the button's own handling (which
// clicks on Space). The button only shows itself pushed while Space is held, and shows the
// default-button emphasis while it has the focus, as a dialog's push button does.
LRESULT Win32Button::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if ((IsKey(message) && Meaningful(wParam, lParam)) || IsF10(message, wParam)) {
    if (wParam == VK_SPACE) SendMessageW(button_, BM_SETSTATE, message == WM_KEYDOWN, 0);
    events_.KeyPressed(ToKeyEvent(message, wParam, lParam));
    return 0;
  }
  switch (message) {
    case WM_CHAR:
      if (TypedByKey(wParam)) return 0;
      break;
    case WM_SETFOCUS:
      SendMessageW(button_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      if (!programmatic_) events_.FocusGained();
      break;
    case WM_KILLFOCUS:
      SendMessageW(button_, BM_SETSTATE, FALSE, 0);
      SendMessageW(button_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      break;
    default:
      break;
  }
  return CallWindowProcW(original_, button_, message, wParam, lParam);
}

}  // namespace

// The window class: registered by the backend (Win32Backend.cpp) with this procedure.
WNDPROC WindowProcedure() { return Win32Window::Proc; }

std::unique_ptr<native::NativeWindow> MakeWindow(Shared& shared, native::WindowEvents& events) {
  return std::make_unique<Win32Window>(shared, events);
}

}  // namespace win32

#pragma once
// What the Win32 backend's files share. Only platform/widgets/win32/ includes it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Canvas.h"
#include "platform/widgets/Native.h"

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The window class names, registered once.
inline constexpr wchar_t kWindowClass[] = L"UniformMotionWindow";
inline constexpr wchar_t kSinkClass[] = L"UniformMotionMessages";

// What the message sink receives: a timer's tick (wParam and lParam as the timer posted
// them, for DeliverTick) and errors whose box waits for the end of a paint.
inline constexpr UINT kTickMessage = WM_APP + 1;
inline constexpr UINT kErrorMessage = WM_APP + 2;
HWND MessageSink();
void DeliverTick(WPARAM wParam, LPARAM lParam);

// The embedded faces, registered with GDI for this process only (once); a font of the
// embedded face at `pixelHeight` device pixels, owned by the backend for the process's life.
void RegisterEmbeddedFonts();
HFONT EmbeddedFont(int pixelHeight, bool italic);

// The whole factor by which every window shows its layout pixels (Backend::SetScale).
int ProcessScale();

// Set by Quit: from then on no report reaches the core.
bool Quitting();
// True while a window of this backend is inside WM_PAINT, where no modal box may open.
bool Painting();

std::unique_ptr<native::NativeWindow> MakeWin32Window(native::WindowEvents& events);
std::unique_ptr<native::NativeTimer> MakeWin32Timer(native::TimerEvents& events);

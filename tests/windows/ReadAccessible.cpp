// um-read-accessible: what a screen reader finds in each visible captioned window on the
// desktop, through Microsoft Active Accessibility from another process, as one line a node in
// UTF-8, its fields apart by tabs (line breaks in a name written as \n):
//   window <role> <name>          the window's own object (OBJID_WINDOW)
//   child <role> <name>           each child of its client area's object (OBJID_CLIENT)
// Roles are the ROLE_SYSTEM_ numbers. The Windows end-to-end tests read the program with it.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* text, UINT length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), size, nullptr, nullptr);
  std::string line;
  for (char c : out) {
    if (c == '\r') continue;
    if (c == '\n') line += "\\n";
    else line += c;
  }
  return line;
}

VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

void Print(const char* kind, IAccessible* object, long id) {
  VARIANT role;
  VariantInit(&role);
  long roleNumber = -1;
  if (SUCCEEDED(object->get_accRole(Child(id), &role)) && role.vt == VT_I4) roleNumber = role.lVal;
  VariantClear(&role);
  BSTR name = nullptr;
  std::string text;
  if (object->get_accName(Child(id), &name) == S_OK && name) text = Narrow(name, SysStringLen(name));
  SysFreeString(name);
  std::printf("%s\t%ld\t%s\n", kind, roleNumber, text.c_str());
}

BOOL CALLBACK Collect(HWND window, LPARAM windows) {
  if (IsWindowVisible(window) && (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION &&
      GetWindowTextLengthW(window) > 0)
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

void Read(HWND window) {
  IAccessible* frame = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&frame))))
    return;
  Print("window", frame, CHILDID_SELF);
  frame->Release();

  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&client))))
    return;
  long count = 0;
  client->get_accChildCount(&count);
  std::vector<VARIANT> children(static_cast<std::size_t>(count > 0 ? count : 0));
  long obtained = 0;
  if (count > 0 && SUCCEEDED(AccessibleChildren(client, 0, count, children.data(), &obtained))) {
    for (long i = 0; i < obtained; ++i) {
      VARIANT& child = children[static_cast<std::size_t>(i)];
      if (child.vt == VT_I4) {
        Print("child", client, child.lVal);
      } else if (child.vt == VT_DISPATCH && child.pdispVal) {
        IAccessible* own = nullptr;
        if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&own)))) {
          Print("child", own, CHILDID_SELF);
          own->Release();
        }
      }
      VariantClear(&child);
    }
  }
  client->Release();
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::vector<HWND> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) Read(window);
  std::fflush(stdout);
  CoUninitialize();
  return 0;
}

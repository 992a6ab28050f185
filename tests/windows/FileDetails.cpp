// um-file-details FILE: what Windows reads from a program file's resources, one "Name=value"
// line each, in UTF-8: the version strings of its first language (as Explorer's Properties →
// Details shows them), the fixed file version, the sizes its first icon group offers, and its
// manifest on one line. The Windows tests compare these with what the build asked for.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* text, int length = -1) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  if (length < 0 && !out.empty()) out.pop_back();  // the terminating zero
  return out;
}

void Line(const std::string& name, const std::string& value) {
  std::printf("%s=%s\n", name.c_str(), value.c_str());
}

void VersionStrings(const std::wstring& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return;
  std::vector<unsigned char> data(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return;

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed)
    Line("FixedFileVersion", std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                 std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                 std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                                 std::to_string(LOWORD(fixed->dwFileVersionLS)));

  struct Translation {
    WORD Language;
    WORD CodePage;
  }* translation = nullptr;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof(Translation))
    return;
  wchar_t block[64];
  std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->Language, translation->CodePage);
  Line("Language", std::to_string(translation->Language));
  for (const wchar_t* name : {L"ProductName", L"FileDescription", L"FileVersion", L"ProductVersion", L"CompanyName",
                              L"LegalCopyright", L"OriginalFilename"}) {
    wchar_t* value = nullptr;
    if (VerQueryValueW(data.data(), (std::wstring(block) + name).c_str(), reinterpret_cast<void**>(&value), &length) &&
        value)
      Line(Narrow(name), Narrow(value));
  }
}

// The first resource of a type, whatever its name.
BOOL CALLBACK TakeFirst(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  *reinterpret_cast<LPCWSTR*>(found) = IS_INTRESOURCE(name) ? name : nullptr;
  return IS_INTRESOURCE(name) ? FALSE : TRUE;
}

std::string Resource(HMODULE module, LPCWSTR type) {
  LPCWSTR name = nullptr;
  EnumResourceNamesW(module, type, TakeFirst, reinterpret_cast<LONG_PTR>(&name));
  if (!name) return {};
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

void Resources(const std::wstring& file) {
  HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return;
  // A group icon: a 6-byte header whose third word counts the entries, then 14 bytes an entry,
  // whose first byte is the width (0 for 256).
  const std::string group = Resource(module, RT_GROUP_ICON);
  if (group.size() >= 6) {
    const unsigned count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5]) << 8;
    std::string sizes;
    for (unsigned i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
      const unsigned width = static_cast<unsigned char>(group[6 + 14 * i]);
      sizes += (sizes.empty() ? "" : " ") + std::to_string(width ? width : 256);
    }
    Line("Icons", sizes);
  }
  std::string manifest = Resource(module, RT_MANIFEST);
  for (char& c : manifest)
    if (c == '\r' || c == '\n') c = ' ';
  if (!manifest.empty()) Line("Manifest", manifest);
  FreeLibrary(module);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: um-file-details FILE\n", stderr);
    return 2;
  }
  if (GetFileAttributesW(argv[1]) == INVALID_FILE_ATTRIBUTES) {
    std::fprintf(stderr, "um-file-details: no file %s\n", Narrow(argv[1]).c_str());
    return 1;
  }
  VersionStrings(argv[1]);
  Resources(argv[1]);
  return 0;
}

// um-catalogues OUT.cpp FILE.po...
// Compiles gettext catalogues into a C++ source that defines
// `std::span<const Catalogue> Catalogues()` (app/Catalogue.h), one catalogue per file in the
// given order. Each catalogue's language is its header's "Language:", which must be the file's
// name; its plural rule is the header's "Plural-Forms:" expression, compiled as C++ (it is C
// by gettext's definition, and only the characters of such an expression are let through).
// Fuzzy entries and untranslated ones are left out, as msgfmt leaves them out.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Message {
  std::string Context;
  std::string Id;
  std::string IdPlural;
  std::vector<std::string> Forms;  // msgstr, or msgstr[0], msgstr[1] ...
  bool Fuzzy = false;
};

struct Catalogue {
  std::string Language;
  int PluralCount = 2;
  std::string PluralRule = "n != 1";
  std::vector<Message> Messages;
};

class Reader {
 public:
  Reader(std::string path, std::istream& in) : path_(std::move(path)), in_(in) {}

  std::vector<Message> Messages() {
    std::vector<Message> messages;
    Message entry;
    bool open = false;
    std::string* text = nullptr;  // what continuation lines add to
    std::string line;
    const auto close = [&] {
      if (open) messages.push_back(std::move(entry));
      entry = {};
      open = false;
      text = nullptr;
    };
    while (std::getline(in_, line)) {
      ++number_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos) {
        close();
        continue;
      }
      line.erase(0, first);
      if (line.starts_with("#,")) {
        if (open && !entry.Forms.empty()) close();
        entry.Fuzzy = entry.Fuzzy || line.find("fuzzy") != std::string::npos;
        continue;
      }
      if (line.starts_with("#")) continue;
      if (line.starts_with("\"")) {
        if (!text) Fail("a string that continues nothing");
        *text += Quoted(line);
        continue;
      }
      const std::size_t space = line.find_first_of(" \t");
      if (space == std::string::npos) Fail("a keyword without its string");
      const std::string keyword = line.substr(0, space);
      const std::string rest = line.substr(line.find_first_not_of(" \t", space));
      // A context or an id after the strings of an entry begins the next entry.
      if (open && !entry.Forms.empty() && (keyword == "msgctxt" || keyword == "msgid")) close();
      open = true;
      if (keyword == "msgctxt") {
        text = &entry.Context;
      } else if (keyword == "msgid") {
        text = &entry.Id;
      } else if (keyword == "msgid_plural") {
        text = &entry.IdPlural;
      } else if (keyword == "msgstr") {
        entry.Forms.emplace_back();
        text = &entry.Forms.back();
      } else if (keyword.starts_with("msgstr[") && keyword.ends_with("]")) {
        const std::string index = keyword.substr(7, keyword.size() - 8);
        if (index != std::to_string(entry.Forms.size())) Fail("msgstr[" + index + "] out of order");
        entry.Forms.emplace_back();
        text = &entry.Forms.back();
      } else {
        Fail("unknown keyword '" + keyword + "'");
      }
      *text = Quoted(rest);
    }
    close();
    return messages;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(path_ + ":" + std::to_string(number_) + ": " + what);
  }

 private:
  // The text of a C string literal that makes up the whole of `literal`.
  std::string Quoted(const std::string& literal) const {
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') Fail("a string not in quotes");
    std::string text;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
      char c = literal[i];
      if (c == '"') Fail("a quote inside a string");
      if (c == '\\') {
        if (i + 2 >= literal.size()) Fail("a backslash at the end of a string");
        switch (literal[++i]) {
          case 'n': c = '\n'; break;
          case 'r': c = '\r'; break;
          case 't': c = '\t'; break;
          case '"': c = '"'; break;
          case '\\': c = '\\'; break;
          default: Fail(std::string("an unknown escape \\") + literal[i]);
        }
      }
      text += c;
    }
    return text;
  }

  std::string path_;
  std::istream& in_;
  int number_ = 0;
};

// The value of header field `name`, empty when there is none.
std::string Field(const std::string& header, const std::string& name) {
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line))
    if (line.starts_with(name + ":")) {
      const std::size_t value = line.find_first_not_of(' ', name.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
  return "";
}

Catalogue Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  Reader reader(path, in);
  Catalogue catalogue;
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::string header;
  for (Message& message : reader.Messages()) {
    if (message.Id.empty() && message.Context.empty()) {
      header = message.Forms.empty() ? "" : message.Forms[0];
      continue;
    }
    if (message.Fuzzy || message.Forms.empty()) continue;
    bool translated = true;
    for (const std::string& form : message.Forms) translated = translated && !form.empty();
    if (translated) catalogue.Messages.push_back(std::move(message));
  }
  catalogue.Language = Field(header, "Language");
  if (catalogue.Language.empty() || name != catalogue.Language + ".po")
    throw std::runtime_error(path + ": the header's Language must be the file's name, not '" + catalogue.Language + "'");
  if (const std::string forms = Field(header, "Plural-Forms"); !forms.empty()) {
    int count = 0;
    char rule[256] = {};
    if (std::sscanf(forms.c_str(), " nplurals = %d ; plural = %255[^;]", &count, rule) != 2 || count < 1 || count > 4)
      throw std::runtime_error(path + ": Plural-Forms that cannot be read: " + forms);
    catalogue.PluralCount = count;
    catalogue.PluralRule = rule;
    if (catalogue.PluralRule.find_first_not_of("n0123456789 ()?:%<>=!&|+-*/") != std::string::npos)
      throw std::runtime_error(path + ": a plural rule that is not a plain expression: " + catalogue.PluralRule);
  }
  for (const Message& message : catalogue.Messages) {
    const std::size_t expected = message.IdPlural.empty() ? 1 : static_cast<std::size_t>(catalogue.PluralCount);
    if (message.Forms.size() != expected)
      throw std::runtime_error(path + ": '" + message.Id + "' has " + std::to_string(message.Forms.size()) +
                               " forms, not " + std::to_string(expected));
  }
  return catalogue;
}

// A C++ string literal of `text`: every byte outside printable ASCII as a three-digit octal
// escape, which no following character can lengthen.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void Write(std::ostream& out, const std::vector<Catalogue>& catalogues) {
  out << "// Generated by um-catalogues; do not edit.\n"
         "#include \"app/Catalogue.h\"\n\n"
         "#pragma GCC diagnostic ignored \"-Wparentheses\"\n\n"
         "namespace {\n";
  for (std::size_t c = 0; c < catalogues.size(); ++c) {
    const Catalogue& catalogue = catalogues[c];
    out << "\n// " << catalogue.Language << "\n"
        << "int Plural" << c << "(unsigned long n) { return static_cast<int>(" << catalogue.PluralRule << "); }\n"
        << "const CatalogueMessage kMessages" << c << "[] = {\n";
    for (const Message& message : catalogue.Messages) {
      out << "    {" << Literal(message.Context) << ", " << Literal(message.Id) << ", " << Literal(message.IdPlural)
          << ", {";
      for (const std::string& form : message.Forms) out << Literal(form) << ", ";
      out << "}, " << message.Forms.size() << "},\n";
    }
    if (catalogue.Messages.empty()) out << "    {},\n";
    out << "};\n";
  }
  out << "\nconst Catalogue kCatalogues[] = {\n";
  for (std::size_t c = 0; c < catalogues.size(); ++c) {
    const std::size_t count = catalogues[c].Messages.size();
    out << "    {" << Literal(catalogues[c].Language) << ", " << catalogues[c].PluralCount << ", Plural" << c
        << ", {kMessages" << c << ", " << count << "}},\n";
  }
  out << "};\n\n}  // namespace\n\n"
         "std::span<const Catalogue> Catalogues() { return kCatalogues; }\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: um-catalogues OUT.cpp FILE.po...\n";
    return 2;
  }
  try {
    std::vector<Catalogue> catalogues;
    for (int i = 2; i < argc; ++i) catalogues.push_back(Read(argv[i]));
    std::ofstream out(argv[1], std::ios::binary);
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    Write(out, catalogues);
    return out ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "um-catalogues: " << error.what() << "\n";
    return 1;
  }
}

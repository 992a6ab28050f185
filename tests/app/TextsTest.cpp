// The window's texts in each language: the lookup and its fallbacks over a small catalogue,
// the program's own catalogues in the window, and every text fitting the place it is shown in.
#include <array>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/LessonTexts.h"
#include "app/SceneDescription.h"
#include "app/Texts.h"
#include "platform/widgets/TextLayout.h"
#include "tests/app/MainWindow.h"

namespace {

int Slavic(unsigned long n) {
  return n % 10 == 1 && n % 100 != 11 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
}
int Germanic(unsigned long n) { return n != 1; }

constexpr std::string_view kOne = "%d деление";
constexpr std::string_view kOther = "%d делений";
const CatalogueMessage kRussian[] = {
    {"", kOne, kOther, {"%d деление", "%d деления", "%d делений"}, 3},
    {"command line", "unknown option '%s'", "", {"неизвестный параметр «%s»"}, 1},
};
const CatalogueMessage kEnglish[] = {
    {"", "Стоп", "", {"Stop"}, 1},
    {"", kOne, kOther, {"%d division", "%d divisions"}, 2},
};
const CatalogueMessage kUkrainian[] = {{"", "Стоп", "", {"Стоп"}, 1}};
const Catalogue kCatalogues[] = {
    {"ru", 3, Slavic, kRussian}, {"en", 2, Germanic, kEnglish}, {"uk", 3, Slavic, kUkrainian}};

TEST(Translations, ALanguageThatLacksATextFallsBackToRussianThenToTheOriginal) {
  TTranslations texts(kCatalogues);
  EXPECT_EQ(texts.Language(), "ru");
  EXPECT_EQ(texts.Text("Стоп"), "Стоп");
  EXPECT_FALSE(texts.SetLanguage("de"));
  EXPECT_EQ(texts.Language(), "ru");
  ASSERT_TRUE(texts.SetLanguage("en"));
  EXPECT_EQ(texts.Text("Стоп"), "Stop");
  EXPECT_EQ(texts.Text("Выход"), "Выход");  // in no catalogue: the original
  ASSERT_TRUE(texts.SetLanguage("uk"));
  // Ukrainian lacks the text with a number: Russian's, with Russian's three forms.
  const std::pair<long, const char*> forms[] = {{1, "1 деление"}, {3, "3 деления"}, {11, "11 делений"},
                                                {22, "22 деления"}, {25, "25 делений"}};
  for (const auto& [n, text] : forms) EXPECT_EQ(texts.PluralText(kOne, kOther, n, {n}), text) << n;
  texts.SetLanguage("en");
  EXPECT_EQ(texts.PluralText(kOne, kOther, 1, {1}), "1 division");
  EXPECT_EQ(texts.PluralText(kOne, kOther, 0, {0}), "0 divisions");
  // A text in no catalogue picks between the Russian one and other by English's rule.
  EXPECT_EQ(texts.PluralText("%d раз, %d", "%d раза, %d", 2, {2, 7}), "2 раза, 7");
}

TEST(Translations, CommandLineTextsFollowTheirOwnLanguageAndFallBackToEnglish) {
  TTranslations texts(kCatalogues);
  texts.SetLanguage("en");
  EXPECT_EQ(texts.MessageText("unknown option '%s'", {"--x"}), "unknown option '--x'");
  texts.SetMessageLanguage("ru");
  EXPECT_EQ(texts.MessageText("unknown option '%s'", {"--x"}), "неизвестный параметр «--x»");
  EXPECT_EQ(texts.MessageText("100%% of '%s'", {"a"}), "100% of 'a'");
  texts.SetMessageLanguage("de");
  EXPECT_EQ(texts.MessageText("unknown option '%s'", {"--x"}), "unknown option '--x'");
}

// An empty value unsets the variable on Windows, which the lookup takes as the same.
void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  ::setenv(name, value, 1);
#endif
}

TEST(Translations, TheLocalesLanguageIsTheFirstCategorySet) {
  struct Case {
    const char* All;
    const char* Messages;
    const char* Lang;
    const char* Language;
  };
  const Case cases[] = {
      {"", "", "", "en"},
      {"", "", "uk_UA.UTF-8", "uk"},
      {"", "ru_RU", "en_GB.UTF-8", "ru"},
      {"de_DE@euro", "ru_RU", "uk_UA", "de"},
      {"C", "", "", "C"},
  };
  for (const Case& c : cases) {
    SetVariable("LC_ALL", c.All);
    SetVariable("LC_MESSAGES", c.Messages);
    SetVariable("LANG", c.Lang);
    EXPECT_EQ(MessageLanguageOfLocale(), c.Language) << c.All << "|" << c.Messages << "|" << c.Lang;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) SetVariable(name, "");
}

// The lesson's tools have every text in English and Ukrainian, save the quantities' letters
// (and Ukrainian's "t, с", which is Russian's).
TEST(Translations, TheLessonsToolsInEveryLanguage) {
  TTranslations& texts = Translations();
  const auto russian = [&texts](LessonText text) {
    texts.SetLanguage("ru");
    return TextOf(text);
  };
  for (const char* language : {"en", "uk"})
    for (int n = 0; n <= static_cast<int>(LessonText::TableKind); ++n) {
      const auto text = static_cast<LessonText>(n);
      if (text == LessonText::Distance || text == LessonText::Speed) continue;
      if (text == LessonText::Time && std::string_view(language) == "uk") continue;
      const std::string original = russian(text);
      texts.SetLanguage(language);
      EXPECT_NE(TextOf(text), original) << language << ": " << original;
    }
  texts.SetLanguage("ru");
}

// The usage is translated whole: no line of the English one is left in Russian's or
// Ukrainian's.
TEST(Translations, TheUsageIsTranslatedWhole) {
  TTranslations& texts = Translations();
  texts.SetMessageLanguage("en");
  const std::string english = Usage();
  for (const char* language : {"ru", "uk"}) {
    texts.SetMessageLanguage(language);
    const std::string translated = "\n" + Usage();
    std::size_t start = 0;
    for (std::size_t end; (end = english.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = english.substr(start, end - start);
      if (!line.empty()) {
        EXPECT_EQ(translated.find("\n" + line + "\n"), std::string::npos) << language << ": " << line;
      }
    }
  }
  texts.SetMessageLanguage("en");
}

// The window's texts as the program states them, in its stored description.
constexpr std::string_view kCaption = "Равномерное движение с разной скоростью";
constexpr std::string_view kQuestion = "Что общего в этих движениях и в чем отличие?";
constexpr std::string_view kConclusions =
    "   Движение в обоих случаях прямолинейное и  рассматриваемые промежутки времени  одинаковые.\r\n"
    "   За эти равные промежутки времени тела проходят разные  отрезки пути.";
constexpr std::array<std::string_view, 5> kButtons{"Стоп", "Пуск", "Выводы", "Вопрос", "Выход"};

class Languages : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    ShowWindow();
  }
  void TearDown() override {
    MainWindow::TearDown();
    Translations().SetLanguage("ru");
  }
  // The window made again in `language`.
  void Remake(std::string_view language) {
    Free();
    ASSERT_TRUE(Translations().SetLanguage(language));
    Create();
    ShowWindow();
  }
};

TEST_F(Languages, EnglishAndUkrainianWindows) {
  struct Expected {
    const char* Language;
    const char* Caption;
    std::array<const char*, 5> Buttons;  // Стоп, Пуск, Выводы, Вопрос, Выход
    const char* Question;
    const char* ConclusionsStart;
    const char* Stopped;  // the description on a stop after 123 ticks
  };
  const Expected expected[] = {
      {"en", "Uniform motion at different speeds", {"Stop", "Start", "Conclusions", "Question", "Exit"},
       "What do these motions have in common, and how do they differ?", "   In both cases the bodies move",
       "The runner has covered 24 divisions, the bird 37. Stopwatches: 2 s."},
      {"uk", "Рівномірний рух із різною швидкістю", {"Стоп", "Пуск", "Висновки", "Питання", "Вихід"},
       "Що спільного в цих рухах і в чому відмінність?", "   В обох випадках рух прямолінійний",
       "Бігун пройшов 24 поділки, птах — 37. Секундоміри: 2 с."},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.Language);
    Remake(e.Language);
    EXPECT_EQ(Window().Caption, e.Caption);
    EXPECT_EQ(headless::ButtonOf(*Form1->Button1).Caption, e.Buttons[0]);
    EXPECT_EQ(headless::ButtonOf(*Form1->Button3).Caption, e.Buttons[2]);
    EXPECT_EQ(headless::ButtonOf(*Form1->Button2).Caption, e.Buttons[4]);
    EXPECT_EQ(Window().DrawnLabels, std::vector<std::string>{e.Question});
    for (int tick = 0; tick < 123; ++tick) {
      Clock().Fire();
      Loop();
    }
    ClickOn(*Form1->Button1);
    ClickOn(*Form1->Button3);
    EXPECT_EQ(headless::ButtonOf(*Form1->Button1).Caption, e.Buttons[1]);
    EXPECT_EQ(headless::ButtonOf(*Form1->Button3).Caption, e.Buttons[3]);
    ASSERT_EQ(Window().DrawnLabels.size(), 1u);
    EXPECT_TRUE(Window().DrawnLabels[0].starts_with(e.ConclusionsStart)) << Window().DrawnLabels[0];
    EXPECT_EQ(Window().DrawnLabels[0].find("\r\n   "), Window().DrawnLabels[0].rfind("\r\n   "));
    ASSERT_EQ(Window().Announced.size(), 1u);
    EXPECT_EQ(Window().Announced[0], e.Stopped);
  }
}

// Every catalogue has every window text, and each fits where the window shows it: a label's
// lines, broken as the label breaks them, within its rectangle; a caption within its button,
// clear of the button's frame and focus rectangle.
TEST_F(Languages, EveryTextOfEveryCatalogueFitsItsPlace) {
  constexpr int kButtonMargin = 6;  // each side
  for (const std::string_view language : Translations().Languages()) {
    SCOPED_TRACE(language);
    Remake(language);
    if (language != "ru") {
      for (const std::string_view text : {kCaption, kQuestion, kConclusions}) EXPECT_NE(Text(text), text);
      for (const std::string_view text : kButtons) EXPECT_NE(Text(text), "") << text;
    }
    TBitmap scratch(1, 1);
    TCanvas& canvas = scratch.Canvas();
    const auto measure = [&canvas](std::string_view text) { return canvas.TextExtent(text).Width; };
    for (const auto& [label, text] : {std::pair{Form1->Label2, kQuestion}, std::pair{Form1->Label1, kConclusions}}) {
      canvas.Font = label->Font();
      int height = 0;
      for (const std::string& line : BreakLines(Text(text), label->Width(), label->WordWrap(), measure)) {
        EXPECT_LE(measure(line), label->Width()) << line;
        height += canvas.TextExtent(line).Height;
      }
      EXPECT_LE(height, label->Height()) << Text(text);
    }
    canvas.Font = Form1->Font();  // the buttons show the window font
    for (const std::string_view text : kButtons)
      EXPECT_LE(measure(Text(text)), Form1->Button1->Width() - 2 * kButtonMargin) << Text(text);
  }
}

}  // namespace

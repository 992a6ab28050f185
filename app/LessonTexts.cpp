/*
 * Pairs each LessonText with its Russian original and passes that original to Text, which finds
 * the wording for the window's language at the moment of the call. A string already handed out
 * keeps its wording if the language changes later.
 */
#include "app/LessonTexts.h"

#include <array>
#include <utility>

#include "app/Texts.h"

namespace {

// The strings double as lookup keys in the catalogues, so one changed character or space loses the
// translation and shows the Russian text instead. Rows are found by value and need not follow the
// enum's order.
constexpr std::pair<LessonText, std::string_view> kTexts[] = {
    {LessonText::StepForward, "Шаг вперёд"},
    {LessonText::StepBack, "Шаг назад"},
    {LessonText::ToStart, "В начало"},
    {LessonText::Slow, "Медленно"},
    {LessonText::Graph, "График"},
    {LessonText::SavePicture, "Сохранить картинку"},
    {LessonText::SaveGraph, "Сохранить график"},
    {LessonText::SaveTable, "Сохранить таблицу"},
    {LessonText::Help, "Справка"},
    {LessonText::GraphCaption, "График движения"},
    {LessonText::Runner, "бегун"},
    {LessonText::Bird, "птица"},
    {LessonText::Time, "t, с"},
    {LessonText::Distance, "s"},
    {LessonText::Speed, "v"},
    {LessonText::HelpText,
     "Клавиши\n"
     "\n"
     "Tab, Shift+Tab — к следующей или предыдущей кнопке\n"
     "Пробел, Enter — нажать кнопку с фокусом («Стоп» или «Пуск», «Выводы» или «Вопрос», «Выход»)\n"
     "Alt+F4 — закрыть окно\n"
     "\n"
     "Когда движение остановлено:\n"
     "→ — шаг вперёд, ← — шаг назад, Home — в начало\n"
     "\n"
     "S — медленно или снова с обычной скоростью\n"
     "G — окно с графиками пути и скорости (Escape закрывает его)\n"
     "Ctrl+S — сохранить картинку окна, Ctrl+Shift+S — картинку графиков\n"
     "Ctrl+T — сохранить таблицу движения\n"
     "F1 — эта справка\n"
     "Правая кнопка мыши, клавиша меню, Shift+F10 — меню команд"},
    {LessonText::CannotWrite, "Не удалось сохранить файл"},
    {LessonText::PictureKind, "Картинка PNG"},
    {LessonText::TableKind, "Таблица CSV"},
};

}  // namespace

std::string TextOf(LessonText text) {
  for (const auto& [which, words] : kTexts)
    if (which == text) return Text(words);
  // Reached only for a value without a row: an enumerator left out of kTexts still compiles and
  // gives an empty text.
  return {};
}

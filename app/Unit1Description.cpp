// The stored description of the window: its properties, then every control in stored order
// with its properties, its picture and its event bindings. ReadState walks it once. Its texts
// are the Russian originals, shown in the window's language (Texts.h).
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "app/Lesson.h"
#include "app/Texts.h"
#include "app/Unit1.h"
#include "app/stored/StoredPictures.h"

namespace {

using Handler = void (TForm1::*)(TObject*);

// Ties a name used in the records below to the method it stands for.
struct HandlerName {
  std::string_view Name;
  Handler Method;
};
// A new handler needs a row here before a record can name it; the pointer type requires a TForm1
// method that takes one TObject*.
const HandlerName kHandlers[] = {
    {"FormCreate", &TForm1::FormCreate},     {"FormDestroy", &TForm1::FormDestroy},
    {"FormPaint", &TForm1::FormPaint},       {"FormPainted", &TForm1::FormPainted},
    {"Timer1Timer", &TForm1::Timer1Timer},   {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click}, {"Button3Click", &TForm1::Button3Click},
};

// An event is bound to a handler by the handler's name.
TNotifyEvent Bind(TForm1& form, std::string_view handler) {
  // No name means an unbound event, which is how a record leaves an event out.
  if (handler.empty()) return {};
  // The result keeps a pointer to the form, so it may be called only while the form lives.
  for (const HandlerName& entry : kHandlers)
    if (entry.Name == handler) return std::bind_front(entry.Method, &form);
  // A misspelt name stops the building of the window instead of leaving a button or timer that
  // silently does nothing.
  throw std::invalid_argument("Нет обработчика " + std::string(handler));
}

// The window's own properties, applied by ReadState before any control is made.
struct WindowRecord {
  std::string_view Name;
  int Left;
  int Top;
  TBorderIcons BorderIcons;
  TFormBorderStyle BorderStyle;
  std::string_view Caption;
  int ClientHeight;
  int ClientWidth;
  // Kept as a system colour's name and turned into a real colour by SystemColor when the window is
  // built.
  TSystemColor Color;
  TFont Font;  // its colour is FontColor's
  TSystemColor FontColor;
  TPosition Position;
  bool AlphaBlend;
  int AlphaBlendValue;
  // A function instead of the bytes themselves: ReadState calls it when it sets the icon.
  std::span<const std::uint8_t> (*Icon)();
  // The events hold handler names, looked up by Bind when the window is built.
  std::string_view OnCreate;
  std::string_view OnDestroy;
  std::string_view OnPaint;
  std::string_view OnPainted;
};

const WindowRecord kWindow{
    .Name = "Form1",
    .Left = 205,
    .Top = 211,
    .BorderIcons = {.SystemMenu = true, .Minimize = false, .Maximize = false},
    .BorderStyle = TFormBorderStyle::bsSingle,
    .Caption = "Равномерное движение с разной скоростью",
    .ClientHeight = 569,
    .ClientWidth = 940,
    .Color = TSystemColor::BtnFace,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .FontColor = TSystemColor::WindowText,
    .Position = TPosition::poScreenCenter,
    .AlphaBlend = true,
    .AlphaBlendValue = 255,
    .Icon = StoredIcon,
    .OnCreate = "FormCreate",
    .OnDestroy = "FormDestroy",
    .OnPaint = "FormPaint",
    .OnPainted = "FormPainted",
};

// Declared ahead because Maker mentions the record while the record has a Maker as its first
// column.
struct ControlRecord;
// Makes the control of the class that its reference in TForm1 has, and sets the reference.
using Maker = void (*)(TForm1& form, const ControlRecord& record);

// One column a property; a column left out holds the platform's default.
struct ControlRecord {
  // The rows use designated initializers, which must keep the order of these fields: moving a
  // field here means reordering the rows that name it.
  Maker Make = {};
  // Also the key for FindComponent when another row names this control as its Parent, and for
  // LoadStoredPicture when Picture is set.
  std::string_view Name = {};
  std::string_view Parent = {};  // empty: the window
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  int Tag = 0;
  std::string_view Caption = {};
  int TabOrder = -1;
  bool AutoSize = false;
  bool Transparent = false;
  bool Picture = false;  // the control holds its stored picture (StoredPictures.h)
  // Optional, so that a row without a colour leaves the panel's own colour alone instead of
  // setting some default value.
  std::optional<TColor> Color = {};
  TBorderStyle BorderStyle = TBorderStyle::bsNone;
  int BorderWidth = 0;
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool WordWrap = false;
  // A pointer, so that several rows can share one font; the font must outlive the table.
  const TFont* Font = nullptr;  // none: the parent's
  int Interval = 1000;
  std::string_view OnClick = {};
  std::string_view OnTimer = {};
};

// Finds the parent among the controls already made, so a parent's row must stand before its
// children's: Panel1 comes before Label1 and Label2.
TWinControl& ParentOf(TForm1& form, const ControlRecord& record) {
  if (record.Parent.empty()) return form;
  // The cast gives null both for a name not found and for a component that cannot hold children,
  // so one check covers the two.
  auto* parent = dynamic_cast<TWinControl*>(form.FindComponent(record.Parent));
  if (!parent) throw std::invalid_argument("Нет родителя " + std::string(record.Parent));
  return *parent;
}

// Each class reads the columns it has, after those of the class it is made from.
void Load(TForm1&, TComponent& component, const ControlRecord& record) {
  // The name is set before anything else, so that later rows can find this component by it.
  component.SetName(std::string(record.Name));
  component.SetTag(record.Tag);
}

void Load(TForm1& form, TControl& control, const ControlRecord& record) {
  // The cast picks the overload for the base class. Without it the call would choose this same
  // function again and never end. The overloads below use the same step.
  Load(form, static_cast<TComponent&>(control), record);
  control.SetBounds(record.Left, record.Top, record.Width, record.Height);
  control.SetVisible(record.Visible);
  // Looked up on each load, so a wrong Parent name throws here, after the control has been made
  // and placed.
  control.SetParent(&ParentOf(form, record));
}

void Load(TForm1& form, TWinControl& control, const ControlRecord& record) {
  Load(form, static_cast<TControl&>(control), record);
  control.SetTabOrder(record.TabOrder);
}

void Load(TForm1& form, TImage& image, const ControlRecord& record) {
  Load(form, static_cast<TControl&>(image), record);
  image.SetAutoSize(record.AutoSize);
  // The picture is read first; the control's Transparent flag then applies to it.
  if (record.Picture) image.SetPicture(LoadStoredPicture(record.Name, record.Transparent));
  // Set for a control without a picture too, since the flag belongs to the control and not only to
  // what it holds.
  image.SetTransparent(record.Transparent);
}

void Load(TForm1& form, TButton& button, const ControlRecord& record) {
  Load(form, static_cast<TWinControl&>(button), record);
  // The stored Russian caption is the key; the button gets the wording of the language in force
  // when the window is built.
  button.SetCaption(Text(record.Caption));
  button.OnClick = Bind(form, record.OnClick);
}

void Load(TForm1& form, TPanel& panel, const ControlRecord& record) {
  Load(form, static_cast<TWinControl&>(panel), record);
  if (record.Color) panel.SetColor(*record.Color);
  panel.SetBorderStyle(record.BorderStyle);
  panel.SetBorderWidth(record.BorderWidth);
}

void Load(TForm1& form, TLabel& label, const ControlRecord& record) {
  Load(form, static_cast<TControl&>(label), record);
  // Without a font of its own the label is left untouched here, and SetFont is not called.
  if (record.Font) label.SetFont(*record.Font);
  label.SetAlignment(record.Alignment);
  label.SetWordWrap(record.WordWrap);
  label.SetCaption(Text(record.Caption));
}

void Load(TForm1& form, TTimer& timer, const ControlRecord& record) {
  Load(form, static_cast<TComponent&>(timer), record);
  // Goes before the handler, because binding starts the timer: Timer1 then begins with its 60 ms
  // and not with the interval it was created with.
  timer.SetInterval(record.Interval);
  // Binding the handler starts the timer.
  timer.SetOnTimer(Bind(form, record.OnTimer));
}

// One instance for each TForm1 member named in the table. The member's type decides the class:
// Make<&TForm1::s1> sees a TImage* and creates a TImage, so the table cannot disagree with the
// header about a control's class.
template <auto Reference>
void Make(TForm1& form, const ControlRecord& record) {
  using Class = std::remove_pointer_t<std::remove_reference_t<decltype(form.*Reference)>>;
  auto* control = new Class(&form);  // the form owns it from here
  // Set before Load, so the reference is already valid when the properties are applied.
  form.*Reference = control;
  // The overload is chosen by Class at compile time. A TButton gets its own Load, while
  // TXPManifest, which has none, gets that of its base and so only a name and a tag.
  Load(form, *control, record);
}

// Shared by Label1 and Label2 through the pointer in their rows, so a change here shows in both.
const TFont kLabelFont{.Name = "MS Sans Serif", .Height = -19, .Color = clGreen, .Italic = true};

// The whole string is the lookup key for the translation, with its leading and double spaces and
// its line break, so tidying it would lose the catalogue entry.
constexpr std::string_view kConclusions =
    "   Движение в обоих случаях прямолинейное и  рассматриваемые промежутки времени  "
    "одинаковые.\r\n"
    "   За эти равные промежутки времени тела проходят разные  отрезки пути.";
constexpr std::string_view kQuestion = "Что общего в этих движениях и в чем отличие?";

// A hidden control marked Transparent that holds a picture for the animation to read.
constexpr ControlRecord Store(Maker make, std::string_view name, int left, int top, int width,
                              int height) {
  // The name passed in must be one that LoadStoredPicture knows, since Picture is set for every
  // control made this way.
  return {.Make = make, .Name = name, .Left = left, .Top = top, .Width = width, .Height = height,
          .Visible = false, .Transparent = true, .Picture = true};
}

// Made from top to bottom. The starting values must agree with the click handlers: Button1 has Tag
// 1 and "Стоп" because the timer runs from the start, and Button3 has the default Tag 0 and
// "Выводы" because Label2 with the question is visible and Label1 is hidden. Image1 has no
// picture, and ShownTick relies on that to answer -1 before the first tick.
const ControlRecord kControls[] = {
    {.Make = Make<&TForm1::Image1>, .Name = "Image1", .Left = 0, .Top = 64, .Width = 940, .Height = 300},
    {.Make = Make<&TForm1::Img_f>, .Name = "Img_f", .Left = 840, .Top = 8, .Width = 17, .Height = 49,
     .Visible = false, .Picture = true},
    Store(Make<&TForm1::Img_metka>, "Img_metka", 784, 8, 18, 24),
    Store(Make<&TForm1::s1>, "s1", 528, 8, 9, 33),
    Store(Make<&TForm1::s2>, "s2", 544, 8, 9, 33),
    Store(Make<&TForm1::s3>, "s3", 560, 8, 9, 33),
    Store(Make<&TForm1::s4>, "s4", 576, 8, 9, 33),
    Store(Make<&TForm1::s5>, "s5", 592, 8, 9, 33),
    Store(Make<&TForm1::s6>, "s6", 608, 8, 9, 33),
    Store(Make<&TForm1::o1>, "o1", 392, 8, 9, 33),
    Store(Make<&TForm1::o2>, "o2", 408, 8, 9, 33),
    Store(Make<&TForm1::o3>, "o3", 424, 8, 9, 33),
    Store(Make<&TForm1::o4>, "o4", 440, 8, 9, 33),
    Store(Make<&TForm1::o5>, "o5", 456, 8, 9, 33),
    Store(Make<&TForm1::o6>, "o6", 472, 8, 9, 33),
    {.Make = Make<&TForm1::Img_metkaO>, .Name = "Img_metkaO", .Left = 688, .Top = 8, .Width = 20,
     .Height = 24, .Visible = false, .AutoSize = true, .Transparent = true, .Picture = true},
    {.Make = Make<&TForm1::Image2>, .Name = "Image2", .Left = 24, .Top = 378, .Width = 112,
     .Height = 150, .AutoSize = true, .Transparent = true, .Picture = true},
    Store(Make<&TForm1::t1>, "t1", 248, 8, 9, 33),
    Store(Make<&TForm1::t2>, "t2", 264, 8, 9, 33),
    Store(Make<&TForm1::t3>, "t3", 280, 8, 9, 33),
    Store(Make<&TForm1::t4>, "t4", 296, 8, 9, 33),
    Store(Make<&TForm1::t5>, "t5", 312, 8, 9, 33),
    Store(Make<&TForm1::t6>, "t6", 328, 8, 9, 33),
    Store(Make<&TForm1::t0>, "t0", 200, 8, 9, 33),
    {.Make = Make<&TForm1::Image3>, .Name = "Image3", .Left = 804, .Top = 378, .Width = 112,
     .Height = 150, .AutoSize = true, .Transparent = true, .Picture = true},
    {.Make = Make<&TForm1::Button1>, .Name = "Button1", .Left = 534, .Top = 536, .Width = 75,
     .Height = 25, .Tag = 1, .Caption = "Стоп", .TabOrder = 0, .OnClick = "Button1Click"},
    {.Make = Make<&TForm1::Button2>, .Name = "Button2", .Left = 706, .Top = 536, .Width = 75,
     .Height = 25, .Caption = "Выход", .TabOrder = 1, .OnClick = "Button2Click"},
    {.Make = Make<&TForm1::Panel1>, .Name = "Panel1", .Left = 160, .Top = 408, .Width = 625,
     .Height = 121, .TabOrder = 2, .Color = clWhite, .BorderStyle = TBorderStyle::bsSingle,
     .BorderWidth = 1},
    {.Make = Make<&TForm1::Label1>, .Name = "Label1", .Parent = "Panel1", .Left = 16, .Top = 8,
     .Width = 585, .Height = 97, .Visible = false, .Caption = kConclusions,
     .Alignment = TAlignment::taCenter, .WordWrap = true, .Font = &kLabelFont},
    {.Make = Make<&TForm1::Label2>, .Name = "Label2", .Parent = "Panel1", .Left = 24, .Top = 16,
     .Width = 585, .Height = 97, .Caption = kQuestion, .Alignment = TAlignment::taCenter,
     .WordWrap = true, .Font = &kLabelFont},
    {.Make = Make<&TForm1::Button3>, .Name = "Button3", .Left = 624, .Top = 536, .Width = 75,
     .Height = 25, .Caption = "Выводы", .TabOrder = 3, .OnClick = "Button3Click"},
    {.Make = Make<&TForm1::Timer1>, .Name = "Timer1", .Interval = 60, .OnTimer = "Timer1Timer"},
    {.Make = Make<&TForm1::XPManifest1>, .Name = "XPManifest1"},
};

}  // namespace

// Builds the window from the tables: its own properties and events first, then the controls, then
// what depends on the controls. A name that cannot be resolved throws and ends the building at
// that point.
void TForm1::ReadState() {
  const WindowRecord& window = kWindow;
  SetName(std::string(window.Name));
  SetBounds(window.Left, window.Top, window.ClientWidth, window.ClientHeight);
  SetBorderIcons(window.BorderIcons);
  SetBorderStyle(window.BorderStyle);
  SetCaption(Text(window.Caption));
  SetColor(SystemColor(window.Color));
  // A copy, because kWindow is constant and its font has no colour yet; the colour is filled in
  // from FontColor before the font is set.
  TFont font = window.Font;
  font.Color = SystemColor(window.FontColor);
  SetFont(font);
  SetPosition(window.Position);
  SetAlphaBlend(window.AlphaBlend);
  SetAlphaBlendValue(window.AlphaBlendValue);
  SetIcon(window.Icon());
  // The window's four events go through the same Bind as the controls', so their names are checked
  // in the same way.
  OnCreate = Bind(*this, window.OnCreate);
  OnDestroy = Bind(*this, window.OnDestroy);
  OnPaint = Bind(*this, window.OnPaint);
  OnPainted = Bind(*this, window.OnPainted);

  for (const ControlRecord& record : kControls) record.Make(*this, record);
  // Must follow the loop: it reads through the image references, which are null until their rows
  // have been made.
  ResolvePictures();
  // Comes after the controls because the commands it binds work on Timer1 and Button1.
  AttachLesson(*this);
}

// Reads the record and no instance, so the size, 940 by 569, can be asked for before a window
// exists.
TSize TForm1::StoredClientSize() { return {kWindow.ClientWidth, kWindow.ClientHeight}; }

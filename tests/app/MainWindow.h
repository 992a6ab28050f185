#pragma once
// The program's window as its entry makes it, on the headless backend, with the error box
// replaced by a list and the runs of FormDestroy counted.
#include <gtest/gtest.h>

#include "animation/AnimationState.h"
#include "app/Unit1.h"
#include "platform/widgets/Application.h"
#include "tests/widgets/Natives.h"
#include "tests/widgets/ErrorLog.h"

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Start();
    Create();
  }

  void TearDown() override {
    Free();
    headless::Headless().RefuseTimers = false;
  }

  void Create() {
    Animation = {};
    Application->CreateForm(Form1);
    TNotifyEvent destroy = Form1->OnDestroy;
    Form1->OnDestroy = [this, destroy](TObject* sender) {
      ++destroyed_;
      destroy(sender);
    };
  }

  // Closing the main form and running the loop frees the window, as at the program's end.
  void Free() {
    if (!Application->MainForm()) return;
    Form1->Close();
    Application->Run();
  }

  static void ShowWindow() {
    Form1->Show();
    Loop();
  }

  // What the loop does as soon as the running handler returns: the paints due.
  static void Loop() { headless::Headless().DeliverUpdates(); }
  static headless::HeadlessWindow& Window() { return headless::WindowOf(*Form1); }
  static headless::HeadlessTimer& Clock() { return headless::TimerOf(*Form1->Timer1); }
  // A click as the desktop delivers it to the native button.
  static void ClickOn(const TButton& button) {
    headless::ButtonOf(button).Click();
    Loop();
  }

  ErrorLog errors_;
  int destroyed_ = 0;
};

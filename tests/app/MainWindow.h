#pragma once
// The program's window as its entry makes it, with the error box replaced by a list and the runs
// of FormDestroy counted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "animation/AnimationState.h"
#include "app/Unit1.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/QtNative.h"
#include "tests/widgets/ErrorLog.h"

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Create();
  }

  void TearDown() override { Free(); }

  void Create() {
    ResetAnimationState();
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

  void ShowWindow() {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  static QWidget* Window() { return WidgetOf(*Form1); }
  static QPoint CentreOf(const TControl& control) {
    return ToQRect(control.BoundsRect()).center();
  }
  // A real click, through the window as the desktop delivers it.
  static void ClickOn(const TControl& control) {
    QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, CentreOf(control));
    QApplication::processEvents();
  }
  static void DoubleClickOn(const TControl& control) {
    QTest::mouseDClick(Window()->windowHandle(), Qt::LeftButton, {}, CentreOf(control));
    QApplication::processEvents();
  }

  ErrorLog errors_;
  int destroyed_ = 0;
};

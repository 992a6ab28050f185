#pragma once
#include <string>
#include <vector>

#include "platform/widgets/Application.h"

// Stands in for the standard error box while it lives: each error becomes "title | message".
class ErrorLog {
 public:
  ErrorLog()
      : previous_(Application->SetErrorReporter(
            [this](const std::string& title, const std::string& message) {
              Lines.push_back(title + " | " + message);
            })) {}
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  ~ErrorLog() { Application->SetErrorReporter(previous_); }

  std::vector<std::string> Lines;

 private:
  TErrorReporter previous_;
};

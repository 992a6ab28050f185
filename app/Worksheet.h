#pragma once
#include <functional>
#include <string_view>

#include "app/CommandLine.h"

// Writes what --render, --render-graph or --table ask for, with no display: the windows are
// made on the headless backend and never shown. One line says what failed, through `complain`
// (the backend's WriteAnswer, a refusal); returns the exit code (0, or 1 when the file cannot
// be written or the pictures cannot be made).
int WriteWorksheet(const CommandLine& line, const std::function<void(std::string_view)>& complain);

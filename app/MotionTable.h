#pragma once
#include <string>

// The table of the whole cycle for a worksheet, as CSV: the header "tick,t,runner,bird", then
// one row for each tick, TickCount 0 to 222: t = TickCount / 50 in stopwatch seconds and the
// distances covered since the cycle's start in scale units (0.2 and 0.3 a tick), with a dot
// as the decimal separator whatever the locale. Lines end with a line feed.
std::string MotionTable();

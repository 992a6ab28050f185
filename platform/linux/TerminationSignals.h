#pragma once

// SIGTERM, SIGINT and SIGHUP (the session's end, Ctrl+C, a closed terminal) ask the program to
// end as a click on the close box would, so that it ends the way it always does and removes
// what it keeps while it runs. The handler only writes the signal's number to a pipe, whose
// reading end the loop watches; a second signal of the same kind, while the first is still
// being answered, takes its default action. Returns the reading end (non-blocking), or -1
// when no pipe can be had.
int WatchTerminationSignals();

// Reads what waits in the pipe; true when a signal came.
bool TakeTerminationSignals(int fd);

#pragma once
#include <string>
#include <sys/types.h>

// Where the program keeps the files that live as long as it runs (the single-instance lock):
// the session's XDG_RUNTIME_DIR, or where a session gives none (su, startx without a login
// manager) a private directory of the same kind, <TMPDIR or /tmp>/<program>-<uid>, made
// 0700. A fallback that is not a directory, or belongs to another user, is refused: a lock
// in a place that others can write is no lock.
struct TRuntimeDirectory {
  std::string Path;     // empty: none can be had
  std::string Warning;  // one line for stderr when the session gave no directory; else empty
};

// `runtime` and `temporary` are the values of XDG_RUNTIME_DIR and TMPDIR (nullptr: unset);
// a value that is not an absolute path counts as unset.
TRuntimeDirectory FindRuntimeDirectory(const std::string& program, const char* runtime, const char* temporary, uid_t user);

// The same for this process: its environment and its user.
TRuntimeDirectory ProcessRuntimeDirectory(const std::string& program);

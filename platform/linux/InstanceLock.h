#pragma once
#include <chrono>
#include <string>
#include <string_view>

// One running copy of the program per user and display. The first start holds a lock on
// <runtime dir>/<name>.lock for as long as it runs and listens on <runtime dir>/<name>.socket
// (0600); a later start finds the lock held, knocks on the socket and leaves the stage to it.
// The copy knocked at answers with one byte as soon as its loop takes the knock; a copy that
// is stopped or hung cannot, and the knock gives up after the limit, never blocking. The
// files go when the lock is released; the kernel drops the lock with its process, so a run
// that crashed leaves only the files, and the next start takes them over. Where no lock can
// be had (no runtime directory, say) the program just runs.
class TInstanceLock {
 public:
  enum class TOutcome {
    First,       // this copy holds the lock; Socket() is where later starts knock
    Knocked,     // another copy holds it and has answered the knock
    Unanswered,  // another copy holds it but did not answer within the limit
    Unlocked,    // no lock could be had; this copy runs without one
  };

  static constexpr std::chrono::milliseconds kKnockLimit{2000};

  TInstanceLock(const std::string& directory, std::string_view name,
                std::chrono::milliseconds knockLimit = kKnockLimit);
  // Removes the socket and the lock file, then releases the lock.
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  TOutcome Outcome() const { return outcome_; }
  int Socket() const { return socket_; }
  // Answers every knock that waits on the socket; true when there was at least one.
  bool TakeKnocks();

 private:
  bool TakeLock(const std::string& path);

  TOutcome outcome_ = TOutcome::Unlocked;
  std::string base_;
  int lock_ = -1;
  int socket_ = -1;
};

// The name of the lock for a display: "uniform-motion-x11-:0" for DISPLAY=:0 or :0.0,
// "uniform-motion-wayland-wayland-0"; characters other than letters, digits, '.', '-', ':'
// and '_' become '_'. Empty for a platform without a shared display (offscreen, say).
// The program's own lock, held until the process ends however it ends but by a crash:
// std::exit and a return from main both remove the socket and the lock file. One per process;
// a second call gives the lock already held.
TInstanceLock& HoldInstanceLockUntilExit(const std::string& directory, std::string_view name);

std::string InstanceName(std::string_view program, std::string_view platform, std::string_view display);

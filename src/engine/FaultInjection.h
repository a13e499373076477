#pragma once
// Test-only faults in the file layer. A test arms one fault: the k-th write, fsync, rename or close
// that FileIO makes then fails with a chosen errno (once, or from then on), or the process ends
// right before or right after it. FileIO consults this only in builds configured with
// VEXLO_FAULT_INJECTION=ON (the dev, asan, tsan and arm64 presets); in the others kAvailable is
// false and arming has no effect. Unarmed, FileIO behaves exactly as without it.
#include <cerrno>
#include <optional>

namespace engine {

/// The file calls a fault can hit; a fsync of a folder counts as Sync, its close as Close.
enum class FileOp { Write, Sync, Rename, Close };

/// What happens at the faulting call.
enum class FaultMode {
  FailOnce,      ///< that call fails, later ones succeed
  FailFromThen,  ///< that call and every later counted call fail
  ExitBefore,    ///< the process ends at once with _exit(exitCode) instead of making that call
  ExitAfter,     ///< that call is made, then the process ends at once with _exit(exitCode)
};

/// The one armed fault.
struct FileFault {
  /// The kind of call counted toward nth; nullopt counts calls of every kind.
  std::optional<FileOp> op;
  /// 1-based index of the faulting call among the counted ones; 0 only counts calls.
  int nth = 0;
  /// Fail or end the process there.
  FaultMode mode = FaultMode::FailOnce;
  /// The errno a failing call reports (ENOSPC: disk full, EIO: device error).
  int error = EIO;
  /// The exit status of ExitBefore and ExitAfter.
  int exitCode = 86;
};

/// How FileIO makes one call: error != 0 fails it with that errno; exitBefore/exitAfter end the process.
struct FaultStep {
  int error = 0;
  bool exitBefore = false;
  bool exitAfter = false;
  int exitCode = 0;
};

class FaultInjection {
 public:
#if defined(VEXLO_FAULT_INJECTION)
  /// True when FileIO consults the armed fault (the build enables the seam).
  static constexpr bool kAvailable = true;
#else
  /// True when FileIO consults the armed fault (the build enables the seam).
  static constexpr bool kAvailable = false;
#endif
  /// Arms fault, replacing any armed one, and restarts the call counts at 0.
  static void Arm(const FileFault& fault);
  /// Disarms and clears the counts.
  static void Disarm();
  /// Calls of op (of every kind when nullopt) FileIO made since Arm; 0 when disarmed.
  static int Calls(std::optional<FileOp> op = std::nullopt);
  /// Counts one call FileIO is about to make and says how it goes (FileIO's use only).
  static FaultStep Next(FileOp op);
};

}  // namespace engine

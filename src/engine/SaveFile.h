#pragma once
// Saved records: one file per identifier in the persistent data folder, named exactly as the
// identifier. A write never loses what was there: the new text goes to <id>.tmp, is flushed, the
// current file is kept as <id>.prev (the previous good copy), then <id>.tmp is renamed over <id> and
// the folder is flushed; when the game leaves the screen, Settle brings <id>.prev up to the last
// write. A file that cannot be read, or that its caller refuses, is renamed to
// <id>.corrupt-<UTC yyyyMMddTHHmmss> so that nothing ever overwrites it. Main thread only.
// During a frame, writes wait for the frame's end: a record saved several times in a frame is
// written once, and a read of it in the meantime writes it first. A write of the text the file was
// last written with writes nothing.
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace engine {

enum class SaveStatus { Ok, Missing, Unreadable };

/// A saved file's text, or why there is none.
struct SaveText {
  SaveStatus status = SaveStatus::Missing;
  std::string text;
  /// Set when status is Unreadable.
  std::string error;
  /// True when text holds the whole file.
  bool ok() const { return status == SaveStatus::Ok; }
};

class SaveFile {
 public:
  /// True for identifiers usable as a file name: 1-128 of letters, digits, '_', '-', '.', not starting with '.'.
  static bool IsValidId(std::string_view id);
  /// The identifier's file in the data folder.
  static std::string PathOf(std::string_view id);
  /// Atomically replaces the identifier's file with text, keeping the replaced one as <id>.prev;
  /// false (logged) when it could not, and then the old file is untouched. During a frame it only
  /// queues the text (false for an invalid identifier), and a failure at the frame's end is logged.
  static bool Write(std::string_view id, std::string_view text);
  /// From now on writes wait for FlushPending (the engine calls it as a frame starts).
  static void HoldWrites();
  /// Writes what waits, in the order first asked, and stops holding (the engine calls it as a frame ends).
  static void FlushPending();
  /// Writes what waits now, in the order first asked, and goes on holding: what a frame saved so far
  /// reaches its files before what it saves next (a reward's payment before the marks that follow it).
  static void WriteWaiting();
  /// Writes what waits and forgets the texts last written (Engine::Reset).
  static void Reset();
  /// The identifier's text; a file that cannot be read is logged, set aside and reads as Unreadable.
  static SaveText Read(std::string_view id);
  /// Makes the previous copy (<id>.prev) hold the text this run last wrote to the identifier's file,
  /// so that a file damaged after a clean exit falls back without losing the last save. Nothing for
  /// a file this run did not write or no longer holds; false (logged) when the copy could not be made.
  static bool Settle(std::string_view id);
  /// The copy the last successful Write replaced (<id>.prev, or the one Settle made); never set aside.
  static SaveText ReadPrevious(std::string_view id);
  /// Renames the identifier's file to <id>.corrupt-<time>[-n]; the new path, or nullopt (logged) when
  /// there was no file or it could not be renamed.
  static std::optional<std::string> SetAside(std::string_view id);
  /// True when the identifier has a file.
  static bool Exists(std::string_view id);
  /// Returns an empty text when it takes a file's content, else the reason it refused.
  using Check = std::function<std::string(std::string_view text)>;
  /// The identifier's text that `accept` takes: the file's, else the previous copy's (a refused file is
  /// logged and set aside first); nullopt when neither serves.
  static std::optional<std::string> Load(std::string_view id, const Check& accept);
  /// The identifier's record through Load: a file that does not parse as a T, or whose values the
  /// record's `std::string OutOfRange() const` (when it has one) refuses, is set aside.
  template <class T>
  static std::optional<T> LoadRecord(std::string_view id) {
    std::optional<T> record;
    Load(id, [&record](std::string_view text) {
      JsonResult<T> parsed = FromJsonText<T>(text);
      if (!parsed.ok()) return parsed.error;
      if constexpr (requires(const T& r) { { r.OutOfRange() } -> std::convertible_to<std::string>; }) {
        if (std::string reason = parsed.value.OutOfRange(); !reason.empty()) return reason;
      }
      record = std::move(parsed.value);
      return std::string();
    });
    return record;
  }
  /// Writes the record's compact JSON text under the identifier.
  template <class T>
  static bool WriteRecord(std::string_view id, const T& record) {
    return Write(id, ToJsonText(record));
  }
};

}  // namespace engine

#pragma once
// The one small file layer under save files, preferences and resources. Every write, fsync, rename
// and close it makes goes through four functions in FileIO.cpp, where a test build's armed
// engine::FaultInjection fault can make any of them fail or end the process.
// POSIX only (the phone builds and this machine are both POSIX).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus { Ok, Missing, Failed };

/// A whole file's text, or why there is none.
struct FileText {
  ReadStatus status = ReadStatus::Missing;
  std::string text;
  /// Set when status is Failed.
  std::string error;
  /// True when text holds the whole file.
  bool ok() const { return status == ReadStatus::Ok; }
};

class FileIO {
 public:
  /// The whole file; Missing when nothing is at path, Failed when it cannot be read or is not a regular file.
  static FileText ReadWhole(const std::string& path);
  /// Writes text to TempPath(path) and flushes it to the device; on failure the temporary file is removed.
  static bool WriteTemp(const std::string& path, std::string_view text, std::string& error);
  /// Renames TempPath(path) over path, then syncs the folder: path holds the old or the new text, never a mix.
  static bool CommitTemp(const std::string& path, std::string& error);
  /// CommitTemp without the folder sync, for a writer that commits several files of one folder and
  /// then syncs it once (SyncFolderOf); the rename may not survive a power cut before that sync.
  static bool RenameTemp(const std::string& path, std::string& error);
  /// Flushes the folder holding path to the device, making the renames done in it durable.
  static bool SyncFolderOf(const std::string& path, std::string& error);
  /// Writes text beside path and renames it over path once whole, so a failed write leaves the old
  /// file; refuses a path that is there and not a regular file (a folder, a device).
  static bool WriteWhole(const std::string& path, std::string_view text, std::string& error);
  /// The refusal of WriteWhole, for writers with their own encoder: empty when path may be replaced.
  static std::string NotReplaceable(const std::string& path);
  /// Makes `to` a second name of the file at `from`, replacing `to` atomically (link, then rename over).
  static bool LinkOver(const std::string& from, const std::string& to, std::string& error);
  /// Renames from to to and syncs the folder of to.
  static bool Move(const std::string& from, const std::string& to, std::string& error);
  /// True when anything (file, folder, link) exists at path.
  static bool Exists(const std::string& path);
  /// Where WriteTemp puts a file's next content.
  static std::string TempPath(const std::string& path) { return path + ".tmp"; }
  /// Test seam: runs inside CommitTemp just before the rename (nullptr: nothing).
  static void SetBeforeCommit(std::function<void()> fn);
};

}  // namespace engine

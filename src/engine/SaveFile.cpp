#include "engine/SaveFile.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <unordered_map>
#include <vector>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

std::string PreviousPath(std::string_view id) { return SaveFile::PathOf(id) + ".prev"; }

// "2026-01-05 10:00:00" -> "20260105T100000": no characters that a file system might refuse.
std::string CorruptStamp() {
  auto seconds = std::chrono::floor<std::chrono::seconds>(WallClock::UtcNow()).time_since_epoch().count();
  std::string civil = WallClock::FormatCivil(seconds);
  std::string stamp;
  for (char c : civil) {
    if (c == ' ') stamp += 'T';
    else if (std::isdigit(static_cast<unsigned char>(c))) stamp += c;
  }
  return stamp;
}

SaveText FromFile(FileText file) {
  SaveText out;
  out.text = std::move(file.text);
  out.error = std::move(file.error);
  if (file.status == ReadStatus::Ok) out.status = SaveStatus::Ok;
  if (file.status == ReadStatus::Failed) out.status = SaveStatus::Unreadable;
  return out;
}

bool CheckId(std::string_view id) {
  if (SaveFile::IsValidId(id)) return true;
  Log::Error("Refused save identifier \"" + std::string(id) + "\"");
  return false;
}

struct PendingWrite {
  std::string id, text;
};

struct WriteState {
  bool holding = false;
  std::vector<PendingWrite> pending;  // in the order first asked
  // By path: the text each file was last written with by this process, while it is known to hold it.
  std::unordered_map<std::string, std::string> written;
};

WriteState& WS() {
  static WriteState w;
  return w;
}

bool Unchanged(const std::string& path, std::string_view text) {
  const auto& written = WS().written;
  auto known = written.find(path);
  return known != written.end() && known->second == text && FileIO::Exists(path);
}

// The text is flushed beside the file and the file kept as its previous copy; the rename over it
// is left to the caller. False (logged) when the old file stays as it was.
bool Stage(std::string_view id, const std::string& path, std::string_view text) {
  WS().written.erase(path);
  std::string error;
  if (!FileIO::WriteTemp(path, text, error)) {
    Log::Error("Cannot save " + std::string(id) + ": " + error);
    return false;
  }
  // Losing the previous copy must not stop the save itself: the older .prev stays as it was.
  if (FileIO::Exists(path) && !FileIO::LinkOver(path, PreviousPath(id), error))
    Log::Warn("Cannot keep the previous copy of " + std::string(id) + ": " + error);
  return true;
}

bool WriteNow(std::string_view id, std::string_view text) {
  std::string path = SaveFile::PathOf(id);
  if (Unchanged(path, text)) return true;
  if (!Stage(id, path, text)) return false;
  std::string error;
  if (!FileIO::CommitTemp(path, error)) {
    Log::Error("Cannot save " + std::string(id) + ": " + error);
    return false;
  }
  WS().written.emplace(std::move(path), std::string(text));
  return true;
}

// A frame's records: each is staged and renamed over its file as WriteNow does, but the folder
// they share is synced once after the last rename instead of once per record.
void WriteAll(std::vector<PendingWrite> pending) {
  std::vector<PendingWrite> renamed;
  for (PendingWrite& p : pending) {
    std::string path = SaveFile::PathOf(p.id);
    if (Unchanged(path, p.text) || !Stage(p.id, path, p.text)) continue;
    std::string error;
    if (FileIO::RenameTemp(path, error)) renamed.push_back(std::move(p));
    else Log::Error("Cannot save " + p.id + ": " + error);
  }
  if (renamed.empty()) return;
  std::string error;
  if (!FileIO::SyncFolderOf(SaveFile::PathOf(renamed.front().id), error)) {
    for (const PendingWrite& p : renamed) Log::Error("Cannot save " + p.id + ": " + error);
    return;
  }
  for (PendingWrite& p : renamed) WS().written.insert_or_assign(SaveFile::PathOf(p.id), std::move(p.text));
}

// A read of a record that waits to be written reads what the game saved: write it first.
void WritePendingOf(std::string_view id) {
  auto& pending = WS().pending;
  auto it = std::find_if(pending.begin(), pending.end(), [id](const PendingWrite& p) { return p.id == id; });
  if (it == pending.end()) return;
  PendingWrite p = std::move(*it);
  pending.erase(it);
  WriteNow(p.id, p.text);
}

// The file no longer holds (or may not hold) what was last written to it.
void Forget(std::string_view id) { WS().written.erase(SaveFile::PathOf(id)); }

}  // namespace

bool SaveFile::IsValidId(std::string_view id) {
  if (id.empty() || id.size() > 128 || id.front() == '.') return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

std::string SaveFile::PathOf(std::string_view id) { return Paths::DataDir() + "/" + std::string(id); }

bool SaveFile::Write(std::string_view id, std::string_view text) {
  if (!CheckId(id)) return false;
  WriteState& w = WS();
  if (!w.holding) return WriteNow(id, text);
  auto it = std::find_if(w.pending.begin(), w.pending.end(), [id](const PendingWrite& p) { return p.id == id; });
  if (it != w.pending.end()) it->text = text;
  else w.pending.push_back({std::string(id), std::string(text)});
  return true;
}

void SaveFile::HoldWrites() { WS().holding = true; }

void SaveFile::FlushPending() {
  WS().holding = false;
  WriteWaiting();
}

void SaveFile::WriteWaiting() {
  std::vector<PendingWrite> pending = std::move(WS().pending);
  WS().pending.clear();
  WriteAll(std::move(pending));
}

void SaveFile::Reset() {
  FlushPending();
  WS().written.clear();
}

SaveText SaveFile::Read(std::string_view id) {
  if (!CheckId(id)) return {SaveStatus::Missing, {}, {}};
  WritePendingOf(id);
  SaveText out = FromFile(FileIO::ReadWhole(PathOf(id)));
  if (auto known = WS().written.find(PathOf(id)); known != WS().written.end() && (!out.ok() || known->second != out.text))
    WS().written.erase(known);
  if (out.status == SaveStatus::Unreadable) {
    Log::Error("Cannot read save file " + std::string(id) + ": " + out.error);
    SetAside(id);
  }
  return out;
}

bool SaveFile::Settle(std::string_view id) {
  if (!CheckId(id)) return false;
  WritePendingOf(id);
  const std::string path = PathOf(id);
  const auto known = WS().written.find(path);
  if (known == WS().written.end() || !FileIO::Exists(path)) return true;
  const std::string previous = PreviousPath(id);
  if (const FileText copy = FileIO::ReadWhole(previous); copy.status == ReadStatus::Ok && copy.text == known->second)
    return true;
  // Staged beside the copy and renamed over it: a cut-off settle leaves the older copy whole.
  std::string error;
  if (FileIO::WriteTemp(previous, known->second, error) && FileIO::CommitTemp(previous, error)) return true;
  Log::Warn("Cannot bring the previous copy of " + std::string(id) + " up to date: " + error);
  return false;
}

SaveText SaveFile::ReadPrevious(std::string_view id) {
  if (!CheckId(id)) return {SaveStatus::Missing, {}, {}};
  WritePendingOf(id);
  SaveText out = FromFile(FileIO::ReadWhole(PreviousPath(id)));
  if (out.status == SaveStatus::Unreadable)
    Log::Error("Cannot read the previous copy of " + std::string(id) + ": " + out.error);
  return out;
}

std::optional<std::string> SaveFile::SetAside(std::string_view id) {
  if (!CheckId(id)) return std::nullopt;
  WritePendingOf(id);
  Forget(id);
  std::string path = PathOf(id);
  if (!FileIO::Exists(path)) return std::nullopt;
  // Two set-asides within one second must not overwrite each other.
  std::string base = path + ".corrupt-" + CorruptStamp();
  std::string target = base;
  for (int n = 1; FileIO::Exists(target); ++n) target = base + "-" + std::to_string(n);
  std::string error;
  if (!FileIO::Move(path, target, error)) {
    Log::Error("Cannot set aside save file " + std::string(id) + ": " + error);
    return std::nullopt;
  }
  Log::Warn("Save file " + std::string(id) + " set aside as " + target.substr(target.rfind('/') + 1));
  return target;
}

bool SaveFile::Exists(std::string_view id) {
  if (!IsValidId(id)) return false;
  WritePendingOf(id);
  return FileIO::Exists(PathOf(id));
}

std::optional<std::string> SaveFile::Load(std::string_view id, const Check& accept) {
  SaveText current = Read(id);
  if (current.ok()) {
    std::string refused = accept(current.text);
    if (refused.empty()) return std::move(current.text);
    Log::Error("Save file " + std::string(id) + " is damaged: " + refused);
    SetAside(id);
  }
  SaveText previous = ReadPrevious(id);
  if (!previous.ok()) return std::nullopt;
  if (std::string refused = accept(previous.text); !refused.empty()) {
    Log::Error("The previous copy of save file " + std::string(id) + " is damaged too: " + refused);
    return std::nullopt;
  }
  Log::Warn("Save file " + std::string(id) + " restored from its previous copy");
  return std::move(previous.text);
}

}  // namespace engine

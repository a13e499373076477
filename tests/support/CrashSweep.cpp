#include "support/CrashSweep.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Engine.h"
#include "engine/FaultInjection.h"
#include "engine/FileIO.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "support/TempDir.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr int kCrashed = 86;   // the child ended at its crash point
constexpr int kFinished = 87;  // the save completed in fewer calls than the crash point
constexpr size_t kFailuresKept = 10;

// What a new run of the game sees: nothing in memory, this data folder.
void FreshStart(const std::string& dir) {
  engine::Engine::Reset();
  engine::Paths::SetDataDir(dir);
}

// Copies a flat data folder, keeping files that share one inode (a save links its previous copy) linked.
void CopyFolder(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::create_directory(to);
  std::map<ino_t, fs::path> copied;
  for (const auto& entry : fs::directory_iterator(from)) {
    struct stat st {};
    ::stat(entry.path().c_str(), &st);
    fs::path target = fs::path(to) / entry.path().filename();
    auto [it, first] = copied.emplace(st.st_ino, target);
    if (first) fs::copy(entry.path(), target, fs::copy_options::recursive);
    else fs::create_hard_link(it->second, target);
  }
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A new file at path: a temporary file may still be a second name of a live one, which stays as it is.
void Put(const std::string& path, const std::string& text) {
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << text;
}

std::string RandomBytes(engine::Rng& rng, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>(rng.Range(0, 256));
  return out;
}

int32_t Below(engine::Rng& rng, size_t n) { return rng.Range(0, static_cast<int32_t>(n)); }

// The temporary files a save of id may leave: its own, and the one that keeps the previous copy.
std::vector<std::string> TempFiles(const std::string& id) {
  std::string path = engine::SaveFile::PathOf(id);
  return {engine::FileIO::TempPath(path), engine::FileIO::TempPath(path + ".prev")};
}

void DamageFile(const std::string& path, engine::Rng& rng) {
  std::string text = Slurp(path);
  switch (rng.Range(0, 4)) {
    case 0:
      text.resize(static_cast<size_t>(Below(rng, text.size())));
      break;
    case 1:
      for (int n = rng.Range(1, 9); n > 0 && !text.empty(); --n)
        text[static_cast<size_t>(Below(rng, text.size()))] ^= static_cast<char>(rng.Range(1, 256));
      break;
    case 2:
      text += RandomBytes(rng, rng.Range(1, 65));
      break;
    default:
      text = RandomBytes(rng, rng.Range(0, 257));
  }
  Put(path, text);
}

// Damages every temporary file the crash left; with none left, plants a garbage one, as an earlier
// interrupted run could have.
void Damage(const std::vector<std::string>& ids, engine::Rng& rng) {
  bool any = false;
  for (const auto& id : ids)
    for (const auto& temp : TempFiles(id))
      if (fs::exists(temp)) {
        DamageFile(temp, rng);
        any = true;
      }
  if (!any) Put(TempFiles(ids[static_cast<size_t>(Below(rng, ids.size()))])[0], RandomBytes(rng, rng.Range(0, 257)));
}

// Runs the save in a child that ends right before or after its k-th file call; the child's exit status.
int CrashAt(const SaveJob& job, int k, engine::FaultMode when) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (job.prepare) job.prepare();
    engine::FaultInjection::Arm({std::nullopt, k, when, 0, kCrashed});
    job.saveNew();
    ::_exit(kFinished);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void Note(SweepResult& out, const std::string& what) {
  if (out.failures.size() < kFailuresKept) out.failures.push_back(what);
}

void Tally(const std::vector<Readback>& records, const std::string& where, SweepResult& out) {
  for (size_t i = 0; i < records.size(); ++i) {
    switch (records[i]) {
      case Readback::Old: ++out.old; break;
      case Readback::New: ++out.fresh; break;
      case Readback::Lost:
        ++out.lost;
        Note(out, where + ": record " + std::to_string(i) + " lost");
        break;
      case Readback::Unreadable:
        ++out.unreadable;
        Note(out, where + ": record " + std::to_string(i) + " unreadable");
        break;
    }
  }
}

// Reads back the folder a crash left, undamaged and in every damaged variant.
void ReadBack(const SaveJob& job, const std::string& crash, const std::string& read, const std::string& where,
              int damagedVariants, engine::Rng& rng, SweepResult& out) {
  for (int v = 0; v <= damagedVariants; ++v) {
    CopyFolder(crash, read);
    FreshStart(read);
    if (v > 0) Damage(job.ids, rng);
    Tally(job.load(), where + " variant " + std::to_string(v), out);
    ++out.variants;
  }
}

// Crash points before and after each call: calls the seam does not count (open, link, unlink) lie
// between one call's "after" and the next one's "before".
void SweepJob(const SaveJob& job, int damagedVariants, engine::Rng& rng, SweepResult& out) {
  TempDir root;
  std::string base = root.File("old"), crash = root.File("crash"), read = root.File("read");
  fs::create_directory(base);
  FreshStart(base);
  job.saveOld();
  for (int k = 1;; ++k) {
    for (auto when : {engine::FaultMode::ExitBefore, engine::FaultMode::ExitAfter}) {
      bool before = when == engine::FaultMode::ExitBefore;
      std::string where = job.name + " crash " + (before ? "before" : "after") + " call " + std::to_string(k);
      CopyFolder(base, crash);
      FreshStart(crash);
      int status = CrashAt(job, k, when);
      if (status == kFinished && before && k > 1) return;
      if (status != kCrashed) {
        out.errors.push_back(where + ": the save child ended with status " + std::to_string(status));
        return;
      }
      ++out.points;
      ReadBack(job, crash, read, where, damagedVariants, rng, out);
    }
  }
}

}  // namespace

std::string SweepResult::Summary() const {
  return "crash sweep points " + std::to_string(points) + " variants " + std::to_string(variants) + " lost " +
         std::to_string(lost) + " unreadable " + std::to_string(unreadable);
}

SweepResult RunCrashSweep(const std::vector<SaveJob>& jobs, int damagedVariants, uint32_t seed) {
  std::string dataDir = engine::Paths::DataDir();
  SweepResult out;
  for (size_t j = 0; j < jobs.size(); ++j) {
    engine::Rng rng(seed + static_cast<uint32_t>(j));
    SweepJob(jobs[j], std::min(damagedVariants, jobs[j].damagedVariants.value_or(damagedVariants)), rng, out);
  }
  FreshStart(dataDir);
  return out;
}

void ExpectOldOrNewEverywhere(const SweepResult& result, const std::string& what) {
  const std::string prefix = what.empty() ? std::string() : what + ": ";
  for (const auto& e : result.errors) ADD_FAILURE() << prefix << e;
  for (const auto& f : result.failures) ADD_FAILURE() << prefix << f;
  EXPECT_EQ(result.lost, 0) << what;
  EXPECT_EQ(result.unreadable, 0) << what;
  EXPECT_GT(result.old, 0) << what;
  EXPECT_GT(result.fresh, 0) << what;
}

}  // namespace testsupport

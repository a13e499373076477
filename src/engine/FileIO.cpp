/*
 * Reads whole files and replaces them through a temporary sibling: text is written and fsynced
 * there, renamed over the target, and then the folder is fsynced so the new name lasts. Writes,
 * fsyncs, renames and closes pass through SysCall, where an armed fault may strike; open, read,
 * stat, link and unlink do not. Failed steps leave a message built from errno. The only state kept
 * between calls is the hook run before a commit's rename.
 */
#include "engine/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/FaultInjection.h"

namespace engine {
namespace {

// Makes one system call unless an armed test fault fails it. A failed close still releases the
// descriptor, as a real one does. Without the seam in the build this is the bare call.
template <class Call>
auto SysCall([[maybe_unused]] FileOp op, Call call) {
#if defined(VEXLO_FAULT_INJECTION)
  FaultStep step = FaultInjection::Next(op);
  if (step.exitBefore) ::_exit(step.exitCode);
  using Result = decltype(call());
  if (step.error && op != FileOp::Close) {
    errno = step.error;
    return Result(-1);
  }
  Result result = call();
  // Only Close gets here with an error; errno is set after the real call so that call cannot
  // overwrite it.
  if (step.error) {
    errno = step.error;
    return Result(-1);
  }
  if (step.exitAfter) ::_exit(step.exitCode);
  return result;
#else
  return call();
#endif
}

std::function<void()>& BeforeCommit() {
  static std::function<void()> fn;
  return fn;
}

std::string Failure(std::string_view what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  // "save.txt" gives ".", "/save.txt" gives "/" and "data/save.txt" gives "data"; the root case is
  // separate because its substring would be empty.
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The four steps every write of this layer is made of.
bool WriteAll(int fd, std::string_view data, const std::string& path, std::string& error) {
  while (!data.empty()) {
    ssize_t n = SysCall(FileOp::Write, [&] { return ::write(fd, data.data(), data.size()); });
    // An interrupted write moved no bytes, so the same span is tried again; in a fault build the
    // retry counts as another Write.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Failure("write", path, errno);
      return false;
    }
    // write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the last
    // 6.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool Sync(int fd, const std::string& path, std::string& error) {
  if (SysCall(FileOp::Sync, [fd] { return ::fsync(fd); }) == 0) return true;
  error = Failure("fsync", path, errno);
  return false;
}

bool RenameFile(const std::string& from, const std::string& to, std::string& error) {
  if (SysCall(FileOp::Rename, [&] { return ::rename(from.c_str(), to.c_str()); }) == 0) return true;
  error = Failure("rename " + from + " to", to, errno);
  return false;
}

bool CloseFile(int fd, const std::string& path, std::string& error) {
  if (SysCall(FileOp::Close, [fd] { return ::close(fd); }) == 0) return true;
  error = Failure("close", path, errno);
  return false;
}

bool SyncFolder(const std::string& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Failure("open folder", folder, errno);
    return false;
  }
  bool synced = Sync(fd, folder, error);
  std::string closeError;
  bool closed = CloseFile(fd, folder, closeError);
  // When both steps fail, the sync error is the one reported.
  if (synced && !closed) error = closeError;
  return synced && closed;
}

bool ReadAll(int fd, const std::string& path, std::string& text, std::string& error) {
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Failure("read", path, errno);
      return false;
    }
    if (n == 0) return true;
    text.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

FileText FileIO::ReadWhole(const std::string& path) {
  FileText out;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // The default status is Missing, so an absent file returns without error text, unlike other
    // open failures.
    if (errno == ENOENT) return out;
    out.status = ReadStatus::Failed;
    out.error = Failure("open", path, errno);
    return out;
  }
  struct stat st {};
  bool read = false;
  // fstat looks at the open descriptor, so the file tested is the one read even if path is renamed
  // meanwhile.
  if (::fstat(fd, &st) != 0) out.error = Failure("stat", path, errno);
  else if (!S_ISREG(st.st_mode)) out.error = path + " is not a regular file";
  else read = ReadAll(fd, path, out.text, out.error);
  std::string closeError;
  CloseFile(fd, path, closeError);  // nothing was written: a failed close loses nothing
  out.status = read ? ReadStatus::Ok : ReadStatus::Failed;
  if (!read) out.text.clear();
  return out;
}

bool FileIO::WriteTemp(const std::string& path, std::string_view text, std::string& error) {
  std::string temp = TempPath(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Failure("create", temp, errno);
    return false;
  }
  // The fsync has to precede the later rename, or a power cut could leave the final name on
  // incomplete data.
  bool done = WriteAll(fd, text, temp, error) && Sync(fd, temp, error);
  std::string closeError;
  bool closed = CloseFile(fd, temp, closeError);
  if (done && !closed) error = closeError;
  if (done && closed) return true;
  ::unlink(temp.c_str());
  return false;
}

bool FileIO::CommitTemp(const std::string& path, std::string& error) {
  // If the folder sync fails this returns false although path already holds the new text.
  return RenameTemp(path, error) && SyncFolderOf(path, error);
}

bool FileIO::RenameTemp(const std::string& path, std::string& error) {
  // Runs for WriteWhole too, but not for LinkOver or Move; the test is needed because calling an
  // empty std::function throws.
  if (BeforeCommit()) BeforeCommit()();
  std::string temp = TempPath(path);
  if (RenameFile(temp, path, error)) return true;
  ::unlink(temp.c_str());
  return false;
}

bool FileIO::SyncFolderOf(const std::string& path, std::string& error) { return SyncFolder(FolderOf(path), error); }

std::string FileIO::NotReplaceable(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a regular file passes. A failed stat also gives the empty
  // answer, which lets a new file be created.
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return path + " is not a regular file";
}

bool FileIO::WriteWhole(const std::string& path, std::string_view text, std::string& error) {
  // The refusal text doubles as the test, and assigning it clears any old message in error.
  error = NotReplaceable(path);
  return error.empty() && WriteTemp(path, text, error) && CommitTemp(path, error);
}

bool FileIO::LinkOver(const std::string& from, const std::string& to, std::string& error) {
  std::string temp = TempPath(to);
  ::unlink(temp.c_str());  // a leftover of an interrupted run
  // link fails with EEXIST rather than replacing a name, so the second name is made at the
  // temporary path first.
  if (::link(from.c_str(), temp.c_str()) != 0) {
    error = Failure("link " + from + " to", temp, errno);
    return false;
  }
  if (RenameFile(temp, to, error)) return true;
  ::unlink(temp.c_str());
  return false;
}

bool FileIO::Move(const std::string& from, const std::string& to, std::string& error) {
  return RenameFile(from, to, error) && SyncFolder(FolderOf(to), error);
}

bool FileIO::Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling link counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

void FileIO::SetBeforeCommit(std::function<void()> fn) { BeforeCommit() = std::move(fn); }

}  // namespace engine

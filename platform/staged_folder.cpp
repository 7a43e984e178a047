#include "platform/staged_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/temporary_name.h"

namespace quorix {

namespace fs = std::filesystem;

namespace {

// The names in a folder, without "." and "..".
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
  };
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Flushes everything written into the folder to the disk, in one call for
// its whole file system; false with errno when the disk reports a failure.
bool SyncFilesIn(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::syncfs(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

// A second name for the file at from, at to; a copy where the file system
// has no second names. errno tells why when neither can be made.
bool CarryOver(const std::string& from, const std::string& to, const struct stat& st) {
  if (::link(from.c_str(), to.c_str()) == 0) return true;
  const int linkError = errno;
  if (S_ISLNK(st.st_mode)) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(from.c_str(), target.data(), target.size());
    if (n < 0) return false;
    target.resize(static_cast<std::size_t>(n));
    return ::symlink(target.c_str(), to.c_str()) == 0;
  }
  if (!S_ISREG(st.st_mode)) {
    errno = linkError;
    return false;
  }
  std::string bytes;
  std::string why;
  if (ReadWholeFile(from, bytes) != ReadFileResult::Ok) {
    errno = EIO;
    return false;
  }
  if (!WriteWholeFile(to, bytes, why)) return false;
  return ::chmod(to.c_str(), st.st_mode & 07777) == 0;
}

// Gives the new folder at path the owner and group of the folder it
// replaces, as far as this process may (the group alone, when the writer
// is in it); whether both were kept.
bool KeepOwner(const std::string& path, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return true;
  if (::chown(path.c_str(), old.st_uid, old.st_gid) == 0) return true;
  return ::chown(path.c_str(), static_cast<uid_t>(-1), old.st_gid) == 0 && old.st_uid == ::geteuid();
}

}  // namespace

TStagedFolder::~TStagedFolder() {
  if (placed_ || path_.empty()) return;
  std::error_code ignored;  // a destructor has nobody to report to
  fs::remove_all(path_, ignored);
}

bool TStagedFolder::Begin(const std::string& target, std::string& why) {
  why.clear();
  std::error_code ec;
  fs::path absolute = fs::absolute(target, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  struct stat st {};
  targetExists_ = ::stat(absolute.c_str(), &st) == 0;
  if (targetExists_) {
    if (!S_ISDIR(st.st_mode)) {
      why = SystemErrorReason(ENOTDIR);
      return false;
    }
    // Through a link, the folder it leads to changes places with the new one.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(absolute.c_str(), nullptr), &std::free);
    if (!resolved) {
      why = SystemErrorReason(errno);
      return false;
    }
    target_ = resolved.get();
  } else {
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    target_ = absolute.string();
    fs::create_directories(absolute.parent_path(), ec);
    if (ec) {
      why = SystemErrorReason(ec.value());
      return false;
    }
  }
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    path_ = TemporaryNameBeside(target_, "new");
    error = ::mkdir(path_.c_str(), 0777) == 0 ? 0 : errno;
  }
  if (error != 0) {
    path_.clear();
    why = SystemErrorReason(error);
    return false;
  }
  // The folder that takes the old one's place has its owner, as far as this
  // process may give it away, and its permissions (after the owner, whose
  // change clears the set-group bit).
  if (targetExists_) {
    KeepOwner(path_, st);
    ::chmod(path_.c_str(), st.st_mode & 07777);
  }
  return true;
}

bool TStagedFolder::Write(const std::string& name, std::string_view bytes, std::string& why) const {
  // Nobody sees the new folder yet: its files are written as they are, and
  // flushed all at once before it is put in place (a flush for each file of
  // a large set took seconds).
  return WriteFileInPlace(path_ + "/" + name, bytes, why);
}

bool TStagedFolder::CarryOverFiles(std::string& why) const {
  for (const std::string& name : NamesIn(target_)) {
    const std::string from = target_ + "/" + name;
    const std::string to = path_ + "/" + name;
    struct stat st {};
    if (leaveBehind_ && leaveBehind_(name)) continue;
    if (Exists(to) || ::lstat(from.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (!CarryOver(from, to, st)) {
      why = "cannot keep \"" + name + "\": " + SystemErrorReason(errno);
      return false;
    }
  }
  return true;
}

bool TStagedFolder::MoveFoldersFrom(const std::string& oldFolder) const {
  bool all = true;
  for (const std::string& name : NamesIn(oldFolder)) {
    const std::string from = oldFolder + "/" + name;
    const std::string to = target_ + "/" + name;
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || Exists(to)) continue;
    if (::rename(from.c_str(), to.c_str()) != 0) all = false;
  }
  return all;
}

bool TStagedFolder::PutInPlace(std::string& why) {
  why.clear();
  if (path_.empty() || placed_) {
    why = SystemErrorReason(EINVAL);
    return false;
  }
  const std::string parent = fs::path(target_).parent_path().string();
  // On the disk before it takes the target's place, so that after a crash the
  // name holds the old folder or a whole new one.
  if (!SyncFilesIn(path_)) {
    why = SystemErrorReason(errno);
    return false;
  }
  if (!targetExists_) {
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
      why = SystemErrorReason(errno);
      return false;
    }
    placed_ = true;
    SyncFolder(parent);
    return true;
  }
  if (!CarryOverFiles(why)) return false;
  SyncFolder(path_);  // the names carried over
  // The two folders change places in one step, where the file system can;
  // elsewhere the old one steps aside first, and comes back if the new one
  // cannot take its place.
  std::string oldFolder = path_;
  if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) {
      why = SystemErrorReason(errno);
      return false;
    }
    oldFolder = TemporaryNameBeside(target_, "old");
    if (::rename(target_.c_str(), oldFolder.c_str()) != 0) {
      why = SystemErrorReason(errno);
      return false;
    }
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
      why = SystemErrorReason(errno);
      ::rename(oldFolder.c_str(), target_.c_str());
      return false;
    }
  }
  placed_ = true;
  SyncFolder(parent);
  std::error_code ec;
  if (MoveFoldersFrom(oldFolder)) fs::remove_all(oldFolder, ec);
  if (ec || Exists(oldFolder)) oldKept_ = oldFolder;
  return true;
}

}  // namespace quorix

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/temporary_name.h"

namespace quorix {

namespace {

struct DescriptorCloser {
  int Fd;
  ~DescriptorCloser() { ::close(Fd); }
};

// Files of the kernel's own file systems (/proc, /sys) pass for regular
// files but are views of the machine's state: the environment, memory,
// devices. No reader of documents and pictures has any business there.
bool IsKernelView(const struct statfs& fs) {
  constexpr long kProcMagic = 0x9fa0, kSysfsMagic = 0x62656572;
  return static_cast<long>(fs.f_type) == kProcMagic || static_cast<long>(fs.f_type) == kSysfsMagic;
}

// Whether what stat found is a file to read: a regular file outside the
// kernel's views. Looked at before anything is opened, so a FIFO or a
// device is never opened at all.
bool IsReadableRegularFile(const std::string& path, struct stat& st) {
  struct statfs fs {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::statfs(path.c_str(), &fs) == 0 &&
         !IsKernelView(fs);
}

// Writes all of bytes to fd; on failure errno tells why.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The folder part of path ("." for a bare name) and the name part.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What a write to path replaces: the file a symbolic link there leads to,
// when it leads to one; the path itself otherwise.
std::string ReplacedPath(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

// Gives the new file open at fd the owner and group of the file it replaces,
// as far as this process may; whether both were kept.
bool KeepOwner(int fd, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return true;
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return true;
  // Not allowed to give it away: the group alone, when the writer is in it.
  return ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0 && old.st_uid == ::geteuid();
}

// Flushes a folder's entries (a rename into it) to the disk. Some file
// systems cannot; the rename has happened all the same.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string TemporaryNameBeside(const std::string& path, const char* tag) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Room for the dot, the tag, the process and the counter within NAME_MAX.
  constexpr std::size_t kKeep = 200;
  if (name.size() > kKeep) name.resize(kKeep);
  std::string temporary = "." + name + "." + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return slash == std::string::npos ? temporary : path.substr(0, slash + 1) + temporary;
}

std::string SystemErrorReason(int error) {
  std::string reason = std::strerror(error);
  // "Permission denied" reads as part of the sentence; an all-capital word stays.
  if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
      std::islower(static_cast<unsigned char>(reason[1]))) {
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  }
  return reason;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& why) {
  why.clear();
  if (path.empty()) {
    why = SystemErrorReason(ENOENT);
    return false;
  }
  const std::string target = ReplacedPath(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Refused before anything is written: a rename cannot put a file in a
  // folder's place, and must not put one in the place of a device or a FIFO
  // (writing to them in place could block, or go who knows where).
  if (exists && S_ISDIR(old.st_mode)) {
    why = SystemErrorReason(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    why = "is not a regular file";
    return false;
  }
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryNameBeside(target, "new");
    // 0666 as any new file: the process's umask decides.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = SystemErrorReason(errno);
    return false;
  }
  bool written = WriteAll(fd, bytes);
  // A file there keeps its owner and permissions, as when it is written over
  // in place. Only the superuser may give a file away; anyone else keeps
  // what the system allows (the group, when the writer is in it) and the
  // new file is the writer's. The owner goes first: changing it clears the
  // set-user bits that the permissions then put back.
  if (written && exists) KeepOwner(fd, old);
  if (written && exists) written = ::fchmod(fd, old.st_mode & 07777) == 0;
  // Flushed before the rename, so that after a crash the path holds the old
  // bytes or the new ones, never a file the rename put there still empty.
  if (written) written = ::fsync(fd) == 0;
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    why = SystemErrorReason(error);
    return false;
  }
  SyncFolder(FolderOf(target));
  return true;
}

bool WriteFileInPlace(const std::string& path, std::string_view bytes, std::string& why) {
  why.clear();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = SystemErrorReason(errno);
    return false;
  }
  bool written = WriteAll(fd, bytes);
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) why = SystemErrorReason(error);
  return written;
}

bool WriteWholeToStandardOutput(std::string_view bytes, std::string& why) {
  why.clear();
  if (std::fflush(stdout) != 0) {
    why = SystemErrorReason(errno);
    return false;
  }
  struct stat st {};
  const bool regular = ::fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode);
  off_t start = 0;
  if (regular) {
    // Appending (">>") writes at the end, wherever the offset is.
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    start = flags >= 0 && (flags & O_APPEND) ? st.st_size : ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
  }
  bool written = WriteAll(STDOUT_FILENO, bytes);
  // A regular file is flushed, so that a failure the disk reports late is
  // still met here, while the part written can be taken back.
  if (written && regular) written = ::fsync(STDOUT_FILENO) == 0 || errno == EINVAL;
  if (written) return true;
  const int error = errno;
  if (regular && start >= 0) {
    if (::ftruncate(STDOUT_FILENO, start) == 0) ::lseek(STDOUT_FILENO, start, SEEK_SET);
  }
  why = SystemErrorReason(error);
  return false;
}

ReadFileResult ReadWholeFile(const std::string& path, std::string& buffer, std::size_t maxSize,
                             std::size_t* fileSize) {
  buffer.clear();
  return ReadWholeFileAppend(path, buffer, maxSize, fileSize);
}

ReadFileResult ReadWholeFileAppend(const std::string& path, std::string& buffer, std::size_t maxSize,
                                   std::size_t* fileSize) {
  if (fileSize) *fileSize = 0;
  if (path.empty()) return ReadFileResult::CannotOpen;
  // Only regular files are opened. The name is looked at first; what is
  // opened (without blocking, in case the name was swapped for a FIFO or a
  // device meanwhile) must be that very file, still regular, or it is left.
  struct stat named {};
  if (!IsReadableRegularFile(path, named)) return ReadFileResult::CannotOpen;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return ReadFileResult::CannotOpen;
  const DescriptorCloser closer{fd};
  struct stat st {};
  struct statfs fs {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != named.st_dev || st.st_ino != named.st_ino ||
      fstatfs(fd, &fs) != 0 || IsKernelView(fs))
    return ReadFileResult::CannotOpen;
  const auto size = static_cast<std::size_t>(st.st_size);
  if (fileSize) *fileSize = size;
  if (size > maxSize) return ReadFileResult::TooLarge;
  const std::size_t start = buffer.size();
  buffer.resize(start + size);
  // Read straight into the buffer: a stream would add a buffer of its own,
  // a copy through it and two more system calls for every file, and a set
  // reads a thousand small files.
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, buffer.data() + start + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got != size) {
    buffer.resize(start);
    return ReadFileResult::ReadError;
  }
  return ReadFileResult::Ok;
}

std::string WhyFileCannotBeRead(const std::string& path) {
  if (path.empty()) return "not found";
  // Looked at as ReadWholeFile looks, so the reason is the one it met; only
  // a regular file is opened, for the system's reason it cannot be.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return "not found";
    return "cannot be opened: " + SystemErrorReason(error);
  }
  if (S_ISDIR(st.st_mode)) return "is a directory";
  if (!IsReadableRegularFile(path, st)) return "is not a regular file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return "cannot be opened: " + SystemErrorReason(errno);
  ::close(fd);
  return "cannot be read";
}

std::string WhyFileIsTooLarge(std::size_t maxSize) {
  constexpr std::size_t kMB = std::size_t{1} << 20;
  constexpr std::size_t kGB = std::size_t{1} << 30;
  std::string limit;
  if (maxSize >= kGB && maxSize % kGB == 0)
    limit = std::to_string(maxSize / kGB) + " GB";
  else if (maxSize >= kMB && maxSize % kMB == 0)
    limit = std::to_string(maxSize / kMB) + " MB";
  else
    limit = std::to_string(maxSize) + " bytes";
  return "too large: more than " + limit + ", the most that is read";
}

std::vector<UnicodeString> SplitLines(std::u16string_view text) {
  std::vector<UnicodeString> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

UnicodeString DecodeTextFile(std::string_view bytes, int codePage, TextFileEncoding* encoding) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  auto utf16 = [&](std::size_t from, bool littleEndian) {
    UnicodeString out;
    out.reserve((bytes.size() - from) / 2);
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
      unsigned lo = littleEndian ? byte(i) : byte(i + 1);
      unsigned hi = littleEndian ? byte(i + 1) : byte(i);
      out += static_cast<char16_t>(lo | (hi << 8));
    }
    return out;
  };
  TextFileEncoding enc = TextFileEncoding::Ansi;
  UnicodeString text;
  if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
    enc = TextFileEncoding::Utf16LE;
    text = utf16(2, true);
  } else if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
    enc = TextFileEncoding::Utf16BE;
    text = utf16(2, false);
  } else if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
    enc = TextFileEncoding::Utf8;
    text = Utf8ToUtf16(bytes.substr(3));
  } else {
    text = AnsiToUnicode(bytes, codePage);
  }
  if (encoding) *encoding = enc;
  return text;
}

std::string EncodeTextFile(std::u16string_view text, TextFileEncoding encoding, int codePage, bool mark) {
  auto utf16 = [&](bool littleEndian) {
    std::string out;
    out.reserve(2 * text.size() + 2);
    auto unit = [&](char16_t c) {
      const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      out += littleEndian ? lo : hi;
      out += littleEndian ? hi : lo;
    };
    if (mark) unit(0xFEFF);
    for (char16_t c : text) unit(c);
    return out;
  };
  switch (encoding) {
    case TextFileEncoding::Utf16LE: return utf16(true);
    case TextFileEncoding::Utf16BE: return utf16(false);
    case TextFileEncoding::Utf8: return (mark ? std::string("\xEF\xBB\xBF") : std::string()) + Utf16ToUtf8(text);
    case TextFileEncoding::Ansi: break;
  }
  return UnicodeToAnsi(text, codePage);
}

bool ReadTextFileLines(const std::string& path, std::vector<UnicodeString>& lines, TextFileEncoding* encoding) {
  lines.clear();
  std::string bytes;
  if (ReadWholeFile(path, bytes) != ReadFileResult::Ok) return false;
  lines = SplitLines(DecodeTextFile(bytes, SystemCodePage(), encoding));
  return true;
}

}  // namespace quorix

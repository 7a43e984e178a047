#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorix {

namespace {

struct DescriptorCloser {
  int Fd;
  ~DescriptorCloser() { ::close(Fd); }
};

}  // namespace

ReadFileResult ReadWholeFile(const std::string& path, std::string& buffer, std::size_t maxSize,
                             std::size_t* fileSize) {
  buffer.clear();
  return ReadWholeFileAppend(path, buffer, maxSize, fileSize);
}

ReadFileResult ReadWholeFileAppend(const std::string& path, std::string& buffer, std::size_t maxSize,
                                   std::size_t* fileSize) {
  if (fileSize) *fileSize = 0;
  if (path.empty()) return ReadFileResult::CannotOpen;
  // Opened without blocking so that a name that turns out to be a FIFO or a
  // device cannot stall the caller; only regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ReadFileResult::CannotOpen;
  const DescriptorCloser closer{fd};
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadFileResult::CannotOpen;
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
  // Opened as ReadWholeFile opens it, so the reason is the one it met.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return "not found";
    if (error == EISDIR) return "is a directory";
    std::string reason = std::strerror(error);
    // "Permission denied" reads as part of the sentence; an all-capital word stays.
    if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
        std::islower(static_cast<unsigned char>(reason[1]))) {
      reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return "cannot be opened: " + reason;
  }
  struct stat st {};
  const bool statted = fstat(fd, &st) == 0;
  ::close(fd);
  if (statted && S_ISDIR(st.st_mode)) return "is a directory";
  if (statted && !S_ISREG(st.st_mode)) return "is not a regular file";
  return "cannot be read";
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

bool ReadTextFileLines(const std::string& path, std::vector<UnicodeString>& lines, TextFileEncoding* encoding) {
  lines.clear();
  std::string bytes;
  if (ReadWholeFile(path, bytes) != ReadFileResult::Ok) return false;
  lines = SplitLines(DecodeTextFile(bytes, SystemCodePage(), encoding));
  return true;
}

}  // namespace quorix

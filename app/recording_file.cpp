// SPDX-License-Identifier: MIT
#include "app/recording_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kestrune {

namespace {

constexpr std::string_view Exists = "already exists (--overwrite replaces it)";
constexpr std::string_view Locked = "another game is recording into it";

// The folder a file named by path is in.
std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name for a new file in folder, made and left empty: "folder/.kestrune-XXXXXX".
FileDescriptor MakeNamedFile(const std::string& folder, std::string& name) {
  name = folder + "/.kestrune-XXXXXX";
  FileDescriptor file(mkostemp(name.data(), O_CLOEXEC));
  if (!file) name.clear();
  return file;
}

// The mode a new file gets: read and write for all, less the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string Printable(std::string_view name) {
  std::string text;
  text.reserve(name.size());
  const auto escape = [&text](unsigned char byte) {
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02x", byte);
    text += code;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    if (byte < 0x20 || byte == 0x7f) {
      escape(byte);
    } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
      // A C1 control in UTF-8 (U+0080 to U+009F): CSI is one.
      escape(byte);
      escape(next);
      ++i;
    } else {
      text += name[i];
    }
  }
  return text;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

int FileDescriptor::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

int FileDescriptor::Close() {
  if (fd_ < 0) return 0;
  const int result = ::close(Release());
  return result == 0 ? 0 : errno;
}

std::optional<std::string_view> NotRegular(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::optional<Recording> ReadRecording(const char* path, std::string& error) {
  const std::string name = Printable(path);
  const auto fail = [&](std::string_view problem) {
    error = name + ": " + std::string(problem);
    return std::nullopt;
  };
  const auto notRegular = [&](const struct stat& status) {
    const auto kind = NotRegular(status.st_mode);
    if (kind) fail(std::string(*kind) + ", not a recording");
    return kind.has_value();
  };
  // Looked at before it is opened, and again after: a device is not even
  // opened, and a named pipe that takes the file's place meanwhile is
  // opened without waiting for a writer (O_NONBLOCK), and refused all the
  // same.
  struct stat status {};
  if (stat(path, &status) != 0) return fail(std::strerror(errno));
  if (notRegular(status)) return std::nullopt;
  const FileDescriptor file(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file || fstat(file.Get(), &status) != 0) return fail(std::strerror(errno));
  if (notRegular(status)) return std::nullopt;
  // Reads up to one byte more than a recording may have: that byte tells a
  // file that is too large, however large it is.
  std::string text;
  text.reserve(static_cast<std::size_t>(std::min<off_t>(status.st_size, MaxRecordingBytes)) + 1);
  std::array<char, 65536> chunk;
  while (text.size() <= MaxRecordingBytes) {
    const std::size_t want = std::min(chunk.size(), MaxRecordingBytes + 1 - text.size());
    const ssize_t got = read(file.Get(), chunk.data(), want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(std::strerror(errno));
    if (got == 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return ParseRecording(text, name, error);
}

RecordingFile::~RecordingFile() {
  if (!kept_) Discard();
}

std::string RecordingFile::Problem(std::string_view what) const {
  return Printable(path_) + ": " + std::string(what);
}

bool RecordingFile::MayReplace(std::string& error) {
  struct stat status {};
  if (stat(path_.c_str(), &status) != 0) {
    if (errno == ENOENT) return true;
    error = Problem(std::strerror(errno));
    return false;
  }
  if (const auto kind = NotRegular(status.st_mode)) {
    error = Problem(std::string(*kind) + ", not a file to record into");
    return false;
  }
  if (!overwrite_) {
    error = Problem(Exists);
    return false;
  }
  // The file this game already holds.
  struct stat held {};
  if (replaced_ && fstat(replaced_.Get(), &held) == 0 && held.st_dev == status.st_dev &&
      held.st_ino == status.st_ino) {
    return true;
  }
  // Opened only to be locked: for reading, or for writing when it may not
  // be read. Never emptied: it stays as it is until the new one replaces it.
  FileDescriptor older(open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!older && errno == EACCES) {
    older = FileDescriptor(open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  }
  if (!older || fstat(older.Get(), &status) != 0) {
    error = Problem(std::strerror(errno));
    return false;
  }
  if (const auto kind = NotRegular(status.st_mode)) {
    error = Problem(std::string(*kind) + ", not a file to record into");
    return false;
  }
  if (flock(older.Get(), LOCK_EX | LOCK_NB) != 0) {
    error = Problem(errno == EWOULDBLOCK ? Locked : std::strerror(errno));
    return false;
  }
  replaced_ = std::move(older);
  return true;
}

bool RecordingFile::Create(const char* path, bool overwrite, std::string& error) {
  path_ = path;
  overwrite_ = overwrite;
  if (!MayReplace(error)) return false;
  // A file with no name yet, which vanishes with the program if the game
  // never starts; where the file system has no such files, a hidden one
  // beside it, removed if the game does not start.
  const std::string folder = Folder(path_);
  file_ = FileDescriptor(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!file_ && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    file_ = MakeNamedFile(folder, tempPath_);
    if (file_) fchmod(file_.Get(), NewFileMode());
  }
  if (!file_) {
    error = Problem(std::strerror(errno));
    return false;
  }
  // Nobody else has the new file yet: the lock is there before its name is.
  flock(file_.Get(), LOCK_EX | LOCK_NB);
  size_ = 0;
  return true;
}

bool RecordingFile::Append(std::string_view lines, std::string& error) {
  if (!file_) return false;
  std::size_t written = 0;
  while (written < lines.size()) {
    const ssize_t n = write(file_.Get(), lines.data() + written, lines.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A full disk or a size limit: what went in of these lines comes out
      // again, and the file ends with its last whole line.
      const int failure = n < 0 ? errno : ENOSPC;
      const bool cutBack = ftruncate(file_.Get(), size_) == 0;
      file_.Close();
      error = Problem(std::strerror(failure));
      if (!cutBack) error += " (and its last line cannot be taken back)";
      return false;
    }
  }
  size_ += static_cast<off_t>(written);
  return true;
}

bool RecordingFile::Keep(std::string& error) {
  // Another game may have made or taken the file since Create.
  if (!file_ || !MayReplace(error)) return false;
  if (tempPath_.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      kept_ = true;
    } else if (errno != EEXIST || !overwrite_) {
      error = Problem(errno == EEXIST ? Exists : std::strerror(errno));
      return false;
    } else {
      // A name beside the older file first, then in its place in one step.
      MakeNamedFile(Folder(path_), tempPath_);
      if (tempPath_.empty() || unlink(tempPath_.c_str()) != 0 ||
          linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tempPath_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        error = Problem(std::strerror(errno));
        tempPath_.clear();
        return false;
      }
    }
  }
  if (!kept_) {
    int moved = 0;
    if (overwrite_) {
      moved = rename(tempPath_.c_str(), path_.c_str());
    } else {
      // A second name, which link gives only where there is none yet (a
      // rename would replace one), then the first gone. A file system
      // without links has had its name looked at just now.
      moved = link(tempPath_.c_str(), path_.c_str());
      if (moved == 0) {
        unlink(tempPath_.c_str());
      } else if (errno == EPERM || errno == EOPNOTSUPP) {
        moved = rename(tempPath_.c_str(), path_.c_str());
      }
    }
    if (moved != 0) {
      error = Problem(errno == EEXIST ? Exists : std::strerror(errno));
      return false;
    }
    tempPath_.clear();
    kept_ = true;
  }
  replaced_.Close();
  return true;
}

void RecordingFile::Discard() {
  file_.Close();
  if (!kept_ && !tempPath_.empty()) unlink(tempPath_.c_str());
  tempPath_.clear();
  replaced_.Close();
}

bool RecordingFile::Close(std::string& error) {
  const int failure = file_.Close();
  if (failure == 0) return true;
  error = Problem(std::strerror(failure));
  return false;
}

FileDescriptor OpenTraceFile(const char* path, std::string& error) {
  if (std::string_view(path) == "/dev/stdout") {
    FileDescriptor out(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0));
    if (!out) error = std::strerror(errno);
    return out;
  }
  struct stat status {};
  const bool exists = stat(path, &status) == 0;
  if (!exists && errno != ENOENT) {
    error = std::strerror(errno);
    return {};
  }
  FileDescriptor file;
  if (!exists || !NotRegular(status.st_mode)) {
    file = FileDescriptor(open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file || fstat(file.Get(), &status) != 0) {
      error = std::strerror(errno);
      return {};
    }
  }
  if (const auto kind = NotRegular(status.st_mode)) {
    error = std::string(*kind) + ", not a regular file";
    return {};
  }
  if (ftruncate(file.Get(), 0) != 0) {
    error = std::strerror(errno);
    return {};
  }
  return file;
}

}  // namespace kestrune

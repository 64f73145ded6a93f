#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

enum class FileError {
  None,
  NotFound,
  AlreadyExists,
  AccessDenied,
  IsFolder,
  NotFolder,
  NoSpace,
  InvalidPath,
  // The operation cannot be done on this file system; callers fall back.
  NotSupported,
  Io,
};

// The outcome of a file operation: ok, or an error kind with the operating system's text.
struct FileStatus {
  FileError error = FileError::None;
  std::string message;

  bool Ok() const { return error == FileError::None; }
  explicit operator bool() const { return Ok(); }

  static FileStatus Success() { return {}; }
  static FileStatus Failure(FileError error, std::string message) { return {error, std::move(message)}; }
};

// A value or the status that explains its absence.
template <class T>
struct FileResult {
  std::optional<T> value;
  FileStatus status;

  bool Ok() const { return value.has_value(); }
  explicit operator bool() const { return Ok(); }
  const T& operator*() const { return *value; }
  T& operator*() { return *value; }
  const T* operator->() const { return &*value; }
  T* operator->() { return &*value; }

  static FileResult Of(T v) { return {std::move(v), {}}; }
  static FileResult Failed(FileStatus s) { return {std::nullopt, std::move(s)}; }
};

}  // namespace engine

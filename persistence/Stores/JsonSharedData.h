#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/FileStatus.h"
#include "persistence/Stores/CustomSharedData.h"

// How a safe write ended. TempFailed: the temporary file could not be written (the caller
// logs it). ReplaceFailed: the switch to the new file failed (already logged).
enum class SafeWriteOutcome { Written, TempFailed, ReplaceFailed };

struct SafeWriteResult {
  SafeWriteOutcome outcome = SafeWriteOutcome::Written;
  engine::FileStatus status;

  bool Ok() const { return outcome == SafeWriteOutcome::Written; }
  explicit operator bool() const { return Ok(); }
};

// A CustomSharedData kept in one file of its JSON form: plain UTF-8, or enciphered as the one
// string of a binary-serialised stream (byte for byte an enciphered save slot). The file is
// read once, at construction, falling back to its backup (name + ".bak"); Save writes it
// through a temporary file (name + ".tmp") and keeps the old file as the backup. A store whose
// file and backup are both unreadable starts empty, and its next Save moves the bad file to
// the backup name.
class JsonSharedData : public CustomSharedData {
 public:
  JsonSharedData(std::string saveDir, std::string_view fileName, bool useEncryption);

  // Writes the store to its file; does nothing while the constructor's load runs. A failure
  // is logged and leaves the file and its backup as they were.
  void Save() override;

  const std::string& DataPath() const { return dataPath; }
  bool UseEncryption() const { return useEncryption; }

  // Writes `bytes` to `path` so that a crash leaves the old file or the new one: through
  // path + ".tmp" (flushed to the disk), then a replace that keeps the old file as
  // path + ".bak". On any failure the temporary file is removed and the file and its backup
  // stay as they were (or the old file is already the backup when only the last move failed).
  [[nodiscard]] static SafeWriteResult WriteSafely(const std::string& path, std::span<const uint8_t> bytes);

 protected:
  bool useEncryption;
  std::string saveDir;
  std::string dataPath;
  bool isLoading = false;

 private:
  void Load();
  // True when the store was filled from `path`.
  bool TryLoad(const std::string& path);
};

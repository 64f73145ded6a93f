#include "persistence/Stores/JsonSharedData.h"

#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/ExclusiveFile.h"
#include "engine/platform/Files.h"
#include "foundation/SharedUtils/Encryption.h"
#include "persistence/Stores/NrbfStringStream.h"

using engine::FileError;
using engine::Files;
using engine::FileStatus;

JsonSharedData::JsonSharedData(std::string saveDir, std::string_view fileName, bool useEncryption)
    : useEncryption(useEncryption), saveDir(std::move(saveDir)) {
  dataPath = Files::Combine(this->saveDir, fileName);
  Load();
}

void JsonSharedData::Load() {
  isLoading = true;
  const std::string backupPath = dataPath + ".bak";
  if (Files::FileExists(dataPath) || Files::FileExists(backupPath)) {
    if (!TryLoad(dataPath)) {
      engine::Log::Warning("Primary save at '" + dataPath + "' invalid or corrupted. Trying backup.");
      if (!TryLoad(backupPath)) engine::Log::Error("Backup save is also invalid/corrupted.");
    }
  }
  isLoading = false;
}

bool JsonSharedData::TryLoad(const std::string& path) {
  if (!Files::FileExists(path)) return false;
  auto bytes = Files::ReadAllBytes(path);
  if (!bytes || bytes->empty()) return false;

  const auto plainText = [&bytes] { return std::string(bytes->begin(), bytes->end()); };
  std::string text;
  if (useEncryption) {
    auto stream = NrbfStringStream::Read(*bytes);
    if (!stream) {
      if (stream.error == NrbfError::RootNotString) return false;
      // Written before enciphering was switched on: still loads.
      text = plainText();
    } else if (stream.text->empty()) {
      return false;
    } else if (auto plain = Tolvane::SharedUtils::Encryption::Decrypt(*stream.text)) {
      text = std::move(*plain.value);
    } else {
      text = plainText();
    }
  } else {
    text = plainText();
  }
  if (text.empty()) return false;
  if (LoadFromJSON(text)) return true;
  sharedData.clear();
  return false;
}

void JsonSharedData::Save() {
  if (isLoading) return;
  const std::vector<uint8_t> bytes = JsonToBytes(SaveToJSON(), useEncryption);
  if (const FileStatus made = Files::CreateFolder(saveDir); !made) {
    engine::Log::Error("Failed to save shared data: " + made.message);
    return;
  }
  const SafeWriteResult written = WriteSafely(dataPath, bytes);
  if (written.outcome == SafeWriteOutcome::TempFailed) {
    engine::Log::Error("Failed to save shared data: " + written.status.message);
  }
}

namespace {

// Creates or truncates `path` for exclusive writing, writes `bytes` through to the device and
// flushes them to the disk.
FileStatus WriteTemporary(const std::string& path, std::span<const uint8_t> bytes) {
  auto file = Files::OpenExclusive(path);
  if (!file) return file.status;
  if (FileStatus s = file->Write(bytes); !s) return s;
  if (FileStatus s = file->Flush(); !s) {
    // A file system that refuses the flush to disk still has the bytes: every write went
    // through to the device already.
    if (s.error != FileError::NotSupported && s.error != FileError::InvalidPath) return s;
  }
  return file->Close();
}

FileStatus ReplaceByCopies(const std::string& temp, const std::string& primary, const std::string& backup,
                           std::span<const uint8_t> bytes) {
  auto old = Files::ReadAllBytes(primary);
  if (!old) return old.status;
  if (FileStatus s = Files::WriteAtomic(backup, *old); !s) return s;
  if (FileStatus s = Files::WriteAtomic(primary, bytes); !s) return s;
  return Files::DeleteFile(temp);
}

}  // namespace

SafeWriteResult JsonSharedData::WriteSafely(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string folder = Files::DirectoryName(path);
  const std::string name = Files::FileName(path);
  const std::string tempPath = Files::Combine(folder, name + ".tmp");
  const std::string backupPath = Files::Combine(folder, name + ".bak");
  if (!folder.empty()) {
    if (FileStatus s = Files::CreateFolder(folder); !s) return {SafeWriteOutcome::TempFailed, s};
  }
  if (FileStatus s = WriteTemporary(tempPath, bytes); !s) {
    (void)Files::DeleteFile(tempPath);
    return {SafeWriteOutcome::TempFailed, s};
  }

  FileStatus s = Files::FileExists(path) ? Files::ReplaceFile(tempPath, path, backupPath) : Files::MoveFile(tempPath, path);
  if (s.error == FileError::NotSupported) {
    // Without links the old bytes are copied to the backup and the new ones renamed over the
    // primary, each an atomic write: a kill at any point leaves the primary name in place
    // (moves would leave a moment with no primary at all).
    s = ReplaceByCopies(tempPath, path, backupPath, bytes);
  }
  if (!s) {
    if (Files::FileExists(tempPath)) (void)Files::DeleteFile(tempPath);
    engine::Log::Error(engine::Format("Failed to data to {0}: {1}", path, s.message));
    return {SafeWriteOutcome::ReplaceFailed, s};
  }
  return {};
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Tolvane::BuildBot {

// The kind of a date and time, kept in the top two bits of its binary form.
enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

// What the build pipeline knows of a build, shipped as "BuildMetadata.json" in the
// streaming-assets folder. Field order is the key order of the file.
class BuildMetadata {
 public:
  static constexpr std::string_view EMBEDDED_FILE_NAME = "BuildMetadata.json";

  std::string branchName;
  std::string revision;
  int64_t commitTime = 0;  // binary form, see ToBinary
  std::string machineName;
  int64_t buildTime = 0;   // binary form

  // The record of this build, read once per run on first use; null when the file or the
  // streaming folder is missing (silently) or the file is unreadable or malformed (logged once).
  // A failed read is not retried. Main thread only.
  static const BuildMetadata* Embedded();

  const std::string& BranchName() const { return branchName; }
  const std::string& Revision() const { return revision; }
  const std::string& MachineName() const { return machineName; }
  engine::DateTime CommitTime() const { return FromBinary(commitTime); }
  engine::DateTime BuildTime() const { return FromBinary(buildTime); }

  // A record for writing the file; the two dates are universal times.
  static BuildMetadata Create(std::string branchName, std::string revision, const engine::DateTime& commitTime,
                              std::string machineName, const engine::DateTime& buildTime);

  // 100-ns ticks since 0001-01-01 in the low 62 bits, the kind in the top two. A local time is
  // stored as its universal equivalent (at the machine's present offset from universal time).
  static int64_t ToBinary(const engine::DateTime& time, DateTimeKind kind);
  // Universal and unspecified times as stored; local ones turned back into local time.
  static engine::DateTime FromBinary(int64_t binary);
  static DateTimeKind KindOf(int64_t binary);

  // The file's JSON object.
  std::string ToJson() const;
  // A key that is missing (or null) leaves its field unset. None with `why` set when the text is
  // not a JSON object or a value has the wrong type.
  [[nodiscard]] static std::optional<BuildMetadata> FromJson(std::string_view json, std::string* why = nullptr);

  // Forgets the record read by Embedded, so the next call reads the file again.
  static void ResetForTests();

  friend bool operator==(const BuildMetadata&, const BuildMetadata&) = default;
};

}  // namespace Tolvane::BuildBot

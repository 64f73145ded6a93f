/*
 * Reads, writes and caches the record of a build. Embedded finds the file and hands its text to
 * FromJson, keeping the outcome in one static state for the rest of the run. Create and ToJson go
 * the other way. Both dates travel as one integer packed by ToBinary and unpacked by FromBinary.
 */
#include "foundation/BuildBot/BuildMetadata.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"

namespace Tolvane::BuildBot {

namespace {

constexpr int KindShift = 62;
constexpr int64_t TicksMask = (int64_t(1) << KindShift) - 1;
constexpr int64_t TicksPerMinute = 600000000;

struct EmbeddedState {
  bool loaded = false;
  std::optional<BuildMetadata> record;
};

EmbeddedState& State() {
  static EmbeddedState state;
  return state;
}

// Local minus universal time now, to the minute.
int64_t LocalOffsetTicks() {
  // The two clocks are read one after the other, so the difference is slightly off a whole minute.
  // Adding half a minute away from zero before the truncating division rounds it to the nearest:
  // -179999999990 ticks becomes -180000000000, exactly five hours behind.
  const int64_t offset = engine::WallClock::TicksOf(engine::WallClock::LocalNow()) - engine::WallClock::UtcTicks();
  const int64_t half = TicksPerMinute / 2;
  return (offset >= 0 ? offset + half : offset - half) / TicksPerMinute * TicksPerMinute;
}

bool ReadText(const nlohmann::json& object, const char* key, std::string& out, std::string& why) {
  const auto it = object.find(key);
  // An absent or null key counts as success and leaves `out` at its default.
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) {
    why = std::string("\"") + key + "\" is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadBinaryTime(const nlohmann::json& object, const char* key, int64_t& out, std::string& why) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  // Checked first because is_number_integer also accepts unsigned values, and one above INT64_MAX
  // would wrap to a negative number. A Local time has the top bit set, so ToJson writes it as a
  // negative number, which passes.
  if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)) {
    why = std::string("\"") + key + "\" is out of range";
    return false;
  }
  if (!it->is_number_integer()) {
    why = std::string("\"") + key + "\" is not an integer";
    return false;
  }
  out = it->get<int64_t>();
  return true;
}

}  // namespace

const BuildMetadata* BuildMetadata::Embedded() {
  EmbeddedState& state = State();
  if (state.loaded) return state.record ? &*state.record : nullptr;
  // Set before anything can fail, so every early return below counts as the one attempt.
  state.loaded = true;

  const std::string& folder = engine::App::StreamingFolder();
  if (folder.empty() || !engine::Files::FolderExists(folder)) return nullptr;
  const std::string path = engine::Files::Combine(folder, EMBEDDED_FILE_NAME);
  if (!engine::Files::FileExists(path)) return nullptr;

  auto text = engine::Files::ReadAllText(path);
  if (!text) {
    // A file that vanishes between the check above and the read is treated as missing, without a
    // log entry.
    if (text.status.error != engine::FileError::NotFound) {
      engine::Log::Exception("Failed to read build metadata: " + text.status.message);
    }
    return nullptr;
  }
  std::string why;
  state.record = FromJson(*text, &why);
  if (!state.record) {
    engine::Log::Exception("Failed to read build metadata '" + path + "': " + why);
    return nullptr;
  }
  return &*state.record;
}

BuildMetadata BuildMetadata::Create(std::string branchName, std::string revision, const engine::DateTime& commitTime,
                                    std::string machineName, const engine::DateTime& buildTime) {
  BuildMetadata made;
  made.branchName = std::move(branchName);
  made.revision = std::move(revision);
  made.commitTime = ToBinary(commitTime, DateTimeKind::Utc);
  made.machineName = std::move(machineName);
  made.buildTime = ToBinary(buildTime, DateTimeKind::Utc);
  return made;
}

int64_t BuildMetadata::ToBinary(const engine::DateTime& time, DateTimeKind kind) {
  int64_t ticks = engine::WallClock::TicksOf(time);
  if (kind == DateTimeKind::Local) ticks -= LocalOffsetTicks();
  // The mask keeps negative ticks out of the kind bits. A Local noon at two hours ahead is stored
  // as 10:00 with kind 2, which sets the sign bit.
  const uint64_t bits = (uint64_t(kind) << KindShift) | uint64_t(ticks & TicksMask);
  return static_cast<int64_t>(bits);
}

DateTimeKind BuildMetadata::KindOf(int64_t binary) {
  // The cast to unsigned keeps the shift from spreading the sign bit; a Local value would
  // otherwise give -2 instead of 2.
  return static_cast<DateTimeKind>(static_cast<uint64_t>(binary) >> KindShift);
}

engine::DateTime BuildMetadata::FromBinary(int64_t binary) {
  int64_t ticks = binary & TicksMask;
  // Uses the offset of the reading machine at this moment, so the same number can show another
  // local time elsewhere.
  if (KindOf(binary) == DateTimeKind::Local) ticks += LocalOffsetTicks();
  return engine::WallClock::DateOfTicks(ticks);
}

std::string BuildMetadata::ToJson() const {
  // The ordered variant keeps insertion order; the plain one would sort the keys by name.
  nlohmann::ordered_json json;
  json["branchName"] = branchName;
  json["revision"] = revision;
  json["commitTime"] = commitTime;
  json["machineName"] = machineName;
  json["buildTime"] = buildTime;
  return json.dump();
}

std::optional<BuildMetadata> BuildMetadata::FromJson(std::string_view text, std::string* why) {
  std::string reason;
  // The last argument turns exceptions off, so bad text yields a discarded value instead of a
  // throw.
  nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  BuildMetadata read;
  if (json.is_discarded()) {
    reason = "not valid JSON";
  } else if (!json.is_object()) {
    reason = "not a JSON object";
  } else if (ReadText(json, "branchName", read.branchName, reason) &&
             ReadText(json, "revision", read.revision, reason) &&
             ReadBinaryTime(json, "commitTime", read.commitTime, reason) &&
             ReadText(json, "machineName", read.machineName, reason) &&
             ReadBinaryTime(json, "buildTime", read.buildTime, reason)) {
    return read;
  }
  if (why != nullptr) *why = reason;
  return std::nullopt;
}

// Destroys the cached record, so a pointer obtained from Embedded earlier must not be used
// afterwards.
void BuildMetadata::ResetForTests() { State() = EmbeddedState{}; }

}  // namespace Tolvane::BuildBot

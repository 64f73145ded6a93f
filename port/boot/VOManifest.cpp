/*
 * Reads the check list of a release folder strictly and keeps the outcome, good or bad, in one
 * shared object. The accessors call Load themselves, so callers need no set order; after a failed
 * load they return empty values and LoadError holds the reason. Reset, also run at engine
 * shutdown, allows the next attempt.
 */
#include "port/boot/VOManifest.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"

std::string VOManifest::FilePath;

namespace {

// `tried` is kept apart from `data.ok` so that a failed load is remembered too and its error is
// logged once, not on each accessor call.
struct Loaded {
  bool tried = false;
  VOManifest::Parsed data;
};

Loaded& State() {
  static Loaded state;
  return state;
}

// Empty text passes, so the caller tests for emptiness and length itself.
bool IsLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

const bool voManifestRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VOManifest", 0, nullptr, [] {
                                                        VOManifest::Reset();
                                                        VOManifest::FilePath.clear();
                                                      }});
  return true;
}();

}  // namespace

VOManifest::Parsed VOManifest::Parse(std::string_view text) {
  Parsed out;
  int lineNo = 0;
  // Swaps the half-filled result for a fresh one, so a caller never sees rows from a rejected
  // text. `lineNo` is captured by reference and gives the line reached at the moment of failure.
  const auto fail = [&out, &lineNo](std::string_view why) {
    out = Parsed{};
    out.error = "line " + std::to_string(lineNo) + ": " + std::string(why);
    return out;
  };
  bool header = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      // Only the end of the file may be blank.
      if (text.find_first_not_of("\r\n") != std::string_view::npos) return fail("blank line");
      break;
    }
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
      return fail("expected two fields separated by TAB");
    }
    const std::string_view key = line.substr(0, tab), value = line.substr(tab + 1);
    if (!header) {
      if (key != "sha256") return fail("expected \"sha256\" and the digest first");
      if (!value.empty() && (value.size() != 64 || !IsLowerHex(value))) {
        return fail("the digest must be 64 lower-case hexadecimal characters or empty");
      }
      out.sha256 = std::string(value);
      header = true;
      continue;
    }
    if (key.empty()) return fail("empty path");
    int64_t size = -1;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // Each test catches a different input: "12x" stops before the end, a number too large for 64
    // bits sets `ec`, and "-5" parses but is negative.
    if (value.empty() || ec != std::errc() || ptr != value.data() + value.size() || size < 0) {
      return fail("size is not a whole number of bytes");
    }
    // Strictly rising paths are what the binary search further down depends on.
    if (!out.paths.empty()) {
      if (key == out.paths.back()) return fail("repeated path '" + std::string(key) + "'");
      if (key < std::string_view(out.paths.back())) return fail("'" + std::string(key) + "' is out of order");
    }
    out.paths.emplace_back(key);
    out.sizes.push_back(size);
  }
  if (!header) return fail("no digest line");
  if (out.paths.empty()) return fail("no files listed");
  // The patch's sources are part of the folder, with the sizes the patch was made from.
  for (size_t i = 0; i < Paths.size(); ++i) {
    const auto it = std::lower_bound(out.paths.begin(), out.paths.end(), std::string_view(Paths[i]));
    if (it == out.paths.end() || *it != Paths[i]) {
      return fail(std::string("'") + Paths[i] + "' is not listed");
    }
    const size_t row = size_t(it - out.paths.begin());
    if (out.sizes[row] != Sizes[i]) {
      lineNo = int(row) + 2;
      return fail(std::string("'") + Paths[i] + "' must be " + std::to_string(Sizes[i]) + " bytes");
    }
  }
  out.ok = true;
  return out;
}

bool VOManifest::Load() {
  Loaded& state = State();
  if (state.tried) return state.data.ok;
  // Set before the read, so a missing file counts as an attempt as well.
  state.tried = true;
  const std::string path =
      FilePath.empty() ? engine::Files::Combine(engine::App::StreamingFolder(), FileName) : FilePath;
  const auto text = engine::Files::ReadAllText(path);
  if (!text) {
    state.data = Parsed{};
    state.data.error = "cannot be read (" + text.status.message + ")";
  } else {
    state.data = Parse(*text);
  }
  if (!state.data.ok) engine::Log::Error("VOManifest: " + path + " " + state.data.error);
  return state.data.ok;
}

const std::string& VOManifest::LoadError() {
  Load();
  return State().data.error;
}

const std::string& VOManifest::TargetSha256() {
  Load();
  return State().data.sha256;
}

const std::vector<std::string>& VOManifest::CheckPaths() {
  Load();
  return State().data.paths;
}

const std::vector<int64_t>& VOManifest::CheckSizes() {
  Load();
  return State().data.sizes;
}

// Also empties what references handed out earlier by the accessors refer to.
void VOManifest::Reset() { State() = Loaded{}; }

// The accessibility file "AppConfig.ini": the game reads its two factors and rewrites the file at
// start. Whatever the text, the rewrite keeps every line it does not own byte for byte (lines
// are only added, or changed where they hold one of the two keys), what it wrote reads back, a
// second rewrite changes nothing more, and the factors the game uses are finite.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/Ini.h"
#include "engine/platform/PlatformId.h"
#include "flow/ConfigManager.h"
#include "persistence/Platform.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view Section = "Accessibility";
constexpr std::string_view Keys[] = {"ReducedCameraShake", "ReducedControllerRumble"};

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

bool NamesKey(std::string_view line, std::string_view key) {
  const size_t first = line.find_first_not_of(" \t\f\v\r");
  return first != std::string_view::npos && line.substr(first).starts_with(key);
}

// Either the same lines with only lines of `key` changed, or the old lines with one block added.
// A last line without a line break may get one, in the file's own kind: with "\r\n", the
// lines split at "\n" show it as a "\r" after it.
bool KeepsOtherLines(std::string_view before, std::string_view after, std::string_view key) {
  const auto old = Lines(before), now = Lines(after);
  const bool openEnd = !before.empty() && before.back() != '\n';
  auto same = [&](size_t i, std::string_view line) {
    return old[i] == line || (openEnd && i + 1 == old.size() && line.size() == old[i].size() + 1 &&
                              line.starts_with(old[i]) && line.back() == '\r');
  };
  if (now.size() == old.size()) {
    for (size_t i = 0; i < old.size(); ++i) {
      if (!same(i, now[i]) && !(NamesKey(old[i], key) && NamesKey(now[i], key))) return false;
    }
    return true;
  }
  if (now.size() < old.size()) return false;
  const size_t added = now.size() - old.size();
  for (size_t at = 0; at + added <= now.size(); ++at) {
    bool kept = true;
    for (size_t i = 0; i < old.size() && kept; ++i) kept = same(i, now[i < at ? i : i + added]);
    if (kept) return true;
  }
  return false;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzzsupport::Text(data, size);
  const engine::Ini before = engine::Ini::Parse(text);
  for (const std::string_view key : Keys) {
    for (const std::string_view value : {std::string_view("0.25"), std::string_view("")}) {
      const auto edited = engine::Ini::Edit(text, Section, key, value);
      if (!edited) fuzzsupport::Violated("a valid key and value were refused");
      const engine::Ini after = engine::Ini::Parse(*edited);
      if (after.Get(Section, key) != std::string(value)) fuzzsupport::Violated("the value written does not read back");
      if (!KeepsOtherLines(text, *edited, key)) fuzzsupport::Violated("a line the rewrite does not own changed");
      if (engine::Ini::Edit(*edited, Section, key, value) != edited) fuzzsupport::Violated("a second rewrite changed more");
      // Every other entry reads as before. (A new key in a section that comes back later in
      // the file reads in another order than Set would put it, so that case is left out.)
      if (before.Get(Section, key) || !before.HasSection(Section)) {
        engine::Ini expected = before;
        if (!expected.Set(Section, key, value)) fuzzsupport::Violated("Set refused what Edit took");
        if (after.ToText() != expected.ToText()) fuzzsupport::Violated("another entry reads differently after the rewrite");
      }
    }
  }

  // The whole start on the desktop: read, then rewrite in place.
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.WritePersistent("AppConfig.ini", fuzzsupport::Bytes(data, size));
  fuzz.Restart();
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
  if (Platform::Current() == nullptr) Platform::Init();
  ConfigManager::Init();
  if (!std::isfinite(ConfigManager::ReducedCameraShake()) || !std::isfinite(ConfigManager::ReducedControllerRumble())) {
    fuzzsupport::Violated("a factor is not finite");
  }
  const std::string written = FileText(fuzz.PersistentFolder() + "/AppConfig.ini");
  const engine::Ini reread = engine::Ini::Parse(written);
  for (const std::string_view key : Keys) {
    const auto value = reread.GetNumber(Section, key);
    if (!value) fuzzsupport::Violated("a factor was not written");
  }
  std::string expected(text);
  for (const std::string_view key : Keys) {
    expected = *engine::Ini::Edit(expected, Section, key, *reread.Get(Section, key));
  }
  if (written != expected) fuzzsupport::Violated("the file holds more than the two values' change");
  ConfigManager::ResetState();
  return 0;
}

#include "engine/platform/Ini.h"

#include <ini.h>

#include "engine/platform/Files.h"
#include "engine/platform/NumberText.h"

namespace engine {

namespace {

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The reader trims values and cuts them at a ";" or "#" after a blank; such values would not
// read back as written.
bool SurvivesReading(std::string_view value) {
  if (number_text::TrimSpaces(value) != value) return false;
  for (size_t i = 1; i < value.size(); ++i) {
    if ((value[i] == ';' || value[i] == '#') && (value[i - 1] == ' ' || value[i - 1] == '\t')) return false;
  }
  return true;
}

}  // namespace

Ini Ini::Parse(std::string_view text) {
  Ini ini;
  // Leading blanks are dropped from every line: the library would otherwise read an indented
  // key as the continuation of the value above it, and we never write continuations.
  std::string copy;
  copy.reserve(text.size());
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && (c == ' ' || c == '\t')) continue;
    lineStart = c == '\n';
    copy += c;
  }
  const auto handler = [](void* user, const char* section, const char* name, const char* value) -> int {
    auto* self = static_cast<Ini*>(user);
    // A section header alone is reported with no name in newer library versions.
    if (name == nullptr) {
      if (!self->FindSection(section)) self->sections_.push_back({section, {}});
      return 1;
    }
    Section* s = self->FindSection(section);
    if (s == nullptr) {
      self->sections_.push_back({section, {}});
      s = &self->sections_.back();
    }
    // A repeated key keeps the later value in the first key's place.
    for (auto& [key, existing] : s->entries) {
      if (key == name) {
        existing = value != nullptr ? value : "";
        return 1;
      }
    }
    s->entries.emplace_back(name, value != nullptr ? value : "");
    return 1;
  };
  ini.errorLine_ = ini_parse_string(copy.c_str(), handler, &ini);
  if (ini.errorLine_ < 0) ini.errorLine_ = 0;
  return ini;
}

std::optional<Ini> Ini::Load(const std::string& path) {
  auto text = Files::ReadAllText(path);
  if (!text) return std::nullopt;
  return Parse(*text);
}

Ini::Section* Ini::FindSection(std::string_view name) {
  for (Section& s : sections_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const Ini::Section* Ini::FindSection(std::string_view name) const {
  for (const Section& s : sections_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool Ini::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::optional<std::string> Ini::Get(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (s == nullptr) return std::nullopt;
  for (const auto& [k, v] : s->entries) {
    if (k == key) return v;
  }
  return std::nullopt;
}

std::optional<double> Ini::GetNumber(std::string_view section, std::string_view key) const {
  const auto text = Get(section, key);
  if (!text) return std::nullopt;
  return number_text::ParseFiniteDouble(*text);
}

bool Ini::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos || !SurvivesReading(value)) return false;
  const std::string_view trimmedKey = number_text::TrimSpaces(key);
  if (trimmedKey.empty() || trimmedKey != key || key.find_first_of("=:;#[") != std::string_view::npos) return false;
  Section* s = FindSection(section);
  if (s == nullptr) {
    sections_.push_back({std::string(section), {}});
    s = &sections_.back();
  }
  for (auto& [k, v] : s->entries) {
    if (k == key) {
      v = std::string(value);
      return true;
    }
  }
  s->entries.emplace_back(std::string(key), std::string(value));
  return true;
}

bool Ini::SetNumber(std::string_view section, std::string_view key, double value) {
  if (!std::isfinite(value)) return false;
  return Set(section, key, number_text::FormatDouble(value));
}

bool Ini::Remove(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (s == nullptr) return false;
  return std::erase_if(s->entries, [&](const auto& entry) { return entry.first == key; }) > 0;
}

std::string Ini::ToText() const {
  std::string text;
  // Keys of the unnamed section must come before any header to read back into it.
  if (const Section* unnamed = FindSection("")) {
    for (const auto& [k, v] : unnamed->entries) text += k + " = " + v + "\n";
  }
  for (const Section& s : sections_) {
    if (s.name.empty()) continue;
    if (!text.empty()) text += "\n";
    text += "[" + s.name + "]\n";
    for (const auto& [k, v] : s.entries) text += k + " = " + v + "\n";
  }
  return text;
}

FileStatus Ini::Save(const std::string& path) const { return Files::WriteAtomicText(path, ToText()); }

}  // namespace engine

#include "engine/platform/Ini.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Files.h"
#include "engine/platform/NumberText.h"

namespace engine {

namespace {

// Every white-space character but the line break: what the reader trims around lines, keys
// and values, and what makes a ";" or "#" after it start a comment.
constexpr std::string_view Blanks = " \t\f\v\r";

bool IsBlank(char c) { return Blanks.find(c) != std::string_view::npos; }

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The line up to a comment: ";" or "#" at its start or after a blank.
std::string_view CutComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if ((line[i] == ';' || line[i] == '#') && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// Control characters other than a tab inside the text would come back changed or split the line.
bool HasControl(std::string_view text) {
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return true;
  }
  return false;
}

// What the reader gives back unchanged as a value: no blanks around it, no comment start.
bool SurvivesReading(std::string_view value) {
  if (Trim(value) != value || HasControl(value)) return false;
  return CutComment(value) == value;
}

}  // namespace

// Our own reader rather than a library's: it has no limit on the length of a line, a section or
// a key, reads no continuation lines (we never write any), and so reads back exactly what
// ToText wrote, which a library with fixed buffers does not.
Ini Ini::Parse(std::string_view text) {
  Ini ini;
  std::string section;
  int lineNumber = 0;
  auto error = [&] {
    if (ini.errorLine_ == 0) ini.errorLine_ = lineNumber;
  };
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // The name ends at the first "]"; what follows it on the line is ignored.
      const size_t close = line.find(']');
      if (close == std::string_view::npos) {
        error();
        continue;
      }
      section = std::string(Trim(line.substr(1, close - 1)));
      if (ini.FindSection(section) == nullptr) ini.sections_.push_back({section, {}});
      continue;
    }
    line = CutComment(line);
    const size_t split = line.find_first_of("=:");
    const std::string_view key = Trim(line.substr(0, split));
    if (split == std::string_view::npos || key.empty()) {
      error();
      continue;
    }
    std::string_view value = Trim(line.substr(split + 1));
    if (!value.empty() && (value.front() == ';' || value.front() == '#')) value = {};
    Section* s = ini.FindSection(section);
    if (s == nullptr) {
      ini.sections_.push_back({section, {}});
      s = &ini.sections_.back();
    }
    // A repeated key keeps the later value in the first key's place.
    auto existing = std::find_if(s->entries.begin(), s->entries.end(), [&](const auto& e) { return e.first == key; });
    if (existing != s->entries.end()) existing->second = std::string(value);
    else s->entries.emplace_back(std::string(key), std::string(value));
  }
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
  if (HasControl(section) || Trim(section) != section || section.find(']') != std::string_view::npos) return false;
  if (key.empty() || HasControl(key) || Trim(key) != key || key.find_first_of("=:;#[") != std::string_view::npos) {
    return false;
  }
  if (!SurvivesReading(value)) return false;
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

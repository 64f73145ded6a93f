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

std::optional<std::string> Ini::Edit(std::string_view text, std::string_view section, std::string_view key,
                                     std::string_view value) {
  if (Ini probe; !probe.Set(section, key, value)) return std::nullopt;
  const size_t firstBreak = text.find('\n');
  const std::string_view newline = firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r'
                                       ? "\r\n" : "\n";
  std::string out;
  out.reserve(text.size() + key.size() + value.size() + section.size() + 16);
  // Where a missing key goes: after the last header or entry of the section's first run.
  std::optional<size_t> insertAt = section.empty() ? std::optional<size_t>(0) : std::nullopt;
  // Keys before any header belong to "", so that section's first run starts at the top.
  bool inSection = section.empty(), found = false;
  int run = section.empty() ? 1 : 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    const std::string_view ending = end == std::string_view::npos ? std::string_view() : rest.substr(end, 1);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
      out.append(line).append(ending);
      continue;
    }
    if (trimmed.front() == '[') {
      const size_t close = trimmed.find(']');
      if (close != std::string_view::npos) {
        inSection = Trim(trimmed.substr(1, close - 1)) == section;
        if (inSection) ++run;
      }
      out.append(line).append(ending);
      if (inSection && run == 1) insertAt = out.size();
      continue;
    }
    const std::string_view cut = CutComment(line);
    const size_t split = cut.find_first_of("=:");
    if (split == std::string_view::npos || Trim(cut.substr(0, split)).empty()) {
      out.append(line).append(ending);
      continue;
    }
    if (!inSection || Trim(cut.substr(0, split)) != key) {
      out.append(line).append(ending);
      if (inSection && run == 1) insertAt = out.size();
      continue;
    }
    // The value lies between the blanks after the split and those before the comment; a value
    // that starts like a comment reads as empty, so it is kept as the comment it is taken for.
    size_t valueStart = split + 1, valueEnd = cut.size();
    while (valueStart < valueEnd && IsBlank(cut[valueStart])) ++valueStart;
    while (valueEnd > valueStart && IsBlank(cut[valueEnd - 1])) --valueEnd;
    const bool hadValue = valueStart < valueEnd && cut[valueStart] != ';' && cut[valueStart] != '#';
    if (!hadValue) {
      // After "=" and its spaces, before a comment or what ends the line ("\r").
      valueStart = split + 1;
      while (valueStart < cut.size() && (cut[valueStart] == ' ' || cut[valueStart] == '\t')) ++valueStart;
      valueEnd = valueStart;
    }
    const std::string_view after = line.substr(valueEnd);
    out.append(line.substr(0, valueStart));
    out.append(value);
    // What follows must not join the value: a comment needs a blank before it.
    if (!after.empty() && !IsBlank(after.front()) && !value.empty()) out.push_back(' ');
    out.append(after).append(ending);
    found = true;
  }
  if (found) return out;
  const std::string entry = std::string(key) + " = " + std::string(value) + std::string(newline);
  // A last line without a line break gets one before anything follows it; one that ends in a
  // lone "\r" only needs the "\n", so that the line itself stays as it was.
  auto lineBreakAfter = [&](char last) { return last == '\r' ? std::string_view("\n") : newline; };
  if (insertAt) {
    std::string lead;
    if (*insertAt > 0 && out[*insertAt - 1] != '\n') lead = lineBreakAfter(out[*insertAt - 1]);
    out.insert(*insertAt, lead + entry);
    return out;
  }
  if (!out.empty() && out.back() != '\n') out.append(lineBreakAfter(out.back()));
  if (!out.empty()) out.append(newline);
  out.append("[").append(section).append("]").append(newline).append(entry);
  return out;
}

FileStatus Ini::Save(const std::string& path) const { return Files::WriteAtomicText(path, ToText()); }

}  // namespace engine

#include "tests/support/LogCapture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture() {
  token_ = engine::Log::AddSink([this](const engine::LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { engine::Log::RemoveSink(token_); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    if (e.level == level) out.push_back(e.text);
  }
  return out;
}

std::vector<std::string> LogCapture::TextsStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    if (e.text.starts_with(prefix)) out.push_back(e.text);
  }
  return out;
}

std::vector<std::string> LogCapture::TextsStartingWith(engine::LogLevel level, std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    if (e.level == level && e.text.starts_with(prefix)) out.push_back(e.text);
  }
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.text == text; });
}

bool LogCapture::Contains(engine::LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e.level == level && e.text == text; });
}

int LogCapture::Count(engine::LogLevel level) const {
  return int(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.level == level; }));
}

}  // namespace testsupport

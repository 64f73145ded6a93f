#include "engine/reflect/EnumInfo.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

void EnumInfo::Add(std::string_view name, int64_t value) {
  members_.push_back(Member{name, value});
  built_.store(false);
}

void EnumInfo::Build() const {
  if (built_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(buildMutex_);
  if (built_.load(std::memory_order_relaxed)) return;
  std::stable_sort(members_.begin(), members_.end(), [](const Member& a, const Member& b) { return a.value < b.value; });
  byName_.clear();
  byValue_.clear();
  for (const Member& m : members_) {
    byName_.emplace(m.name, m.value);
    byValue_.emplace(m.value, m.name);  // first in numeric order, registration order on ties
  }
  built_.store(true, std::memory_order_release);
}

const std::vector<EnumInfo::Member>& EnumInfo::Members() const {
  Build();
  return members_;
}

std::optional<std::string_view> EnumInfo::NameOf(int64_t value) const {
  Build();
  auto it = byValue_.find(value);
  if (it == byValue_.end()) return std::nullopt;
  return it->second;
}

std::string EnumInfo::NameOrNumber(int64_t value) const {
  if (auto name = NameOf(value)) return std::string(*name);
  return std::to_string(value);
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
  Build();
  auto it = byName_.find(name);
  if (it == byName_.end()) return std::nullopt;
  return it->second;
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text, bool ignoreCase) const {
  if (auto exact = ValueOf(text)) return exact;
  if (ignoreCase) {
    for (const Member& m : members_) {
      if (EqualsIgnoreCase(m.name, text)) return m.value;
    }
  }
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+') return std::nullopt;
  int64_t number = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, number);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return number;
}

}  // namespace engine

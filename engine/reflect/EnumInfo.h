#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

// The names of one registered enum. Members read in numeric order (members of equal value in
// registration order); the first member of a value gives that value's name.
// Registered before main (REFLECT_ENUM) and read-only afterwards.
class EnumInfo {
 public:
  struct Member {
    std::string_view name;
    int64_t value;
  };

  EnumInfo(std::string name, const std::type_info& type) : name_(std::move(name)), type_(&type) {}

  std::string_view Name() const noexcept { return name_; }
  const std::type_info& CppType() const noexcept { return *type_; }

  // Numeric order.
  const std::vector<Member>& Members() const;
  std::size_t Count() const { return members_.size(); }
  bool IsDefined(int64_t value) const { return NameOf(value).has_value(); }

  std::optional<std::string_view> NameOf(int64_t value) const;
  // The member's name, or the number as text when no member has that value.
  std::string NameOrNumber(int64_t value) const;
  // Exact (case-sensitive) member name.
  std::optional<int64_t> ValueOf(std::string_view name) const;
  // An exact member name; then, with `ignoreCase`, a member name in any ASCII case (the first
  // member in numeric order wins); then a decimal integer text ("3", "-1", "+2"), which need not
  // name a member. Anything else, blanks included, is nullopt.
  std::optional<int64_t> Parse(std::string_view text, bool ignoreCase = false) const;

  // Registration only (before main).
  void Add(std::string_view name, int64_t value);

 private:
  void Build() const;

  std::string name_;
  const std::type_info* type_;
  mutable std::vector<Member> members_;
  mutable std::unordered_map<std::string_view, int64_t> byName_;
  mutable std::unordered_map<int64_t, std::string_view> byValue_;
  mutable std::atomic<bool> built_{false};
  mutable std::mutex buildMutex_;
};

}  // namespace engine

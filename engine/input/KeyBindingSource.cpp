/*
 * Reads a key combination as an on/off value from RawInput, and compares, names and stores it. The
 * keys stay in the order given, which Name and Save follow, while Equals ignores order and
 * repeats.
 */
#include "engine/input/KeyBindingSource.h"

#include <algorithm>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/input/RawInput.h"

namespace engine {

namespace {

constexpr std::int32_t MaxKeys = 16;

}  // namespace

KeyBindingSource::KeyBindingSource(std::vector<InputKey> keys) : keys_(std::move(keys)) {}

float KeyBindingSource::GetValue(InputDevice&) const {
  // Without this check an empty combination would pass the loop and read as held.
  if (keys_.empty()) return 0.0f;
  for (InputKey key : keys_) {
    const auto direct = DirectKeysOf(key);
    // One held direct key is enough for each InputKey, but every InputKey needs one.
    if (!std::any_of(direct.begin(), direct.end(), [](Key k) { return RawInput::Held(k); })) return 0.0f;
  }
  return 1.0f;
}

bool KeyBindingSource::Equals(const BindingSource& other) const {
  const auto* o = dynamic_cast<const KeyBindingSource*>(&other);
  if (o == nullptr) return false;
  // Works on copies so keys_ keeps its order; A, B, A equals B, A.
  auto a = keys_;
  auto b = o->keys_;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  return a == b;
}

std::string KeyBindingSource::Name() const {
  if (keys_.empty()) return "None";
  std::string out;
  for (InputKey key : keys_) {
    if (!out.empty()) out += " + ";
    out += InputKeyName(key);
  }
  return out;
}

void KeyBindingSource::Save(BinaryWriter& writer) const {
  writer.WriteInt32(static_cast<std::int32_t>(keys_.size()));
  for (InputKey key : keys_) writer.WriteInt32(static_cast<std::int32_t>(key));
}

// Fills a local list first, so a bad count or key number leaves the current keys unchanged.
bool KeyBindingSource::Load(BinaryReader& reader, int) {
  auto count = reader.ReadInt32();
  if (!count || *count < 0 || *count > MaxKeys) return false;
  std::vector<InputKey> keys;
  for (std::int32_t i = 0; i < *count; ++i) {
    auto key = reader.ReadInt32();
    if (!key || *key < 0 || *key >= static_cast<std::int32_t>(InputKey::Count)) return false;
    keys.push_back(static_cast<InputKey>(*key));
  }
  keys_ = std::move(keys);
  return true;
}

}  // namespace engine

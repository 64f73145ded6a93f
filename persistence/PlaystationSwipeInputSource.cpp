/*
 * Registers this binding kind under its name during static initialisation, before any bindings are
 * read. The direction is the whole state of a binding: Save writes it, Load checks and restores
 * it, and Equals compares it.
 */
#include "persistence/PlaystationSwipeInputSource.h"

#include <memory>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"

namespace {

const bool playstationSwipeInputSourceRegistered = [] {
  engine::BindingSource::RegisterKind("PlaystationSwipeInputSource",
                                      [] { return std::make_shared<PlaystationSwipeInputSource>(); });
  return true;
}();

}  // namespace

std::string PlaystationSwipeInputSource::SwipeName(Swipe direction) {
  switch (direction) {
    case Swipe::Up: return "Up";
    case Swipe::Right: return "Right";
    case Swipe::Down: return "Down";
    case Swipe::Left: return "Left";
  }
  // Reached only by a value cast from outside the enum, which is shown as its number: 7 gives "7".
  return std::to_string(static_cast<int32_t>(direction));
}

bool PlaystationSwipeInputSource::GetState(engine::InputDevice& device) const {
  (void)device;
  return false;
}

bool PlaystationSwipeInputSource::Equals(const engine::BindingSource& other) const {
  const auto* swipe = dynamic_cast<const PlaystationSwipeInputSource*>(&other);
  return swipe != nullptr && swipe->SwipeDirection == SwipeDirection;
}

void PlaystationSwipeInputSource::Save(engine::BinaryWriter& writer) const {
  writer.WriteInt32(static_cast<int32_t>(SwipeDirection));
}

bool PlaystationSwipeInputSource::Load(engine::BinaryReader& reader, int dataFormatVersion) {
  (void)dataFormatVersion;
  const std::optional<int32_t> value = reader.ReadInt32();
  // Checked before the cast, so a refused load leaves SwipeDirection as it was. 3 becomes Left,
  // while 4 and -1 are refused.
  if (!value || *value < 0 || *value > 3) return false;
  SwipeDirection = static_cast<Swipe>(*value);
  return true;
}

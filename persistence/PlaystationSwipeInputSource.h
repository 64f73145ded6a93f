#pragma once

#include <cstdint>
#include <string>

#include "engine/input/BindingSource.h"

// A binding for a swipe on a console pad's touch pad. The pads of this system report no
// swipes, so it never fires; it exists so that bindings saved with it load again. Saved data
// carries the direction as one 32-bit integer.
class PlaystationSwipeInputSource final : public engine::BindingSource {
 public:
  enum class Swipe : int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

  PlaystationSwipeInputSource() = default;
  explicit PlaystationSwipeInputSource(Swipe direction) : SwipeDirection(direction) {}

  static std::string SwipeName(Swipe direction);

  bool GetState(engine::InputDevice& device) const override;
  float GetValue(engine::InputDevice& device) const override { return GetState(device) ? 1.0f : 0.0f; }
  bool Equals(const engine::BindingSource& other) const override;
  // "Swipe Up", "Swipe Right", ...
  std::string Name() const override { return "Swipe " + SwipeName(SwipeDirection); }
  engine::BindingSourceType Type() const override { return engine::BindingSourceType::DeviceBindingSource; }
  std::string KindName() const override { return "PlaystationSwipeInputSource"; }
  void Save(engine::BinaryWriter& writer) const override;
  // A number that names no direction is refused like cut-short data.
  [[nodiscard]] bool Load(engine::BinaryReader& reader, int dataFormatVersion) override;

  Swipe SwipeDirection = Swipe::Up;
};

#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SpriteAnimation/SpriteAnimationFrame.h"

// A sprite clip: frames in playing order, the rate they play at and what happens at the end.
// Clips are held by value (in a library's array or by their caller); animators and callbacks
// refer to them by pointer, so a clip must outlive the animators playing it.
struct SpriteAnimationClip {
  // Stored as a number in clip data.
  enum class WrapMode : int32_t {
    Loop = 0,
    LoopSection = 1,
    Once = 2,
    PingPong = 3,
    RandomFrame = 4,
    RandomLoop = 5,
    Single = 6,
  };

  std::string name = "Default";
  std::vector<SpriteAnimationFrame> frames;
  float fps = 30.0f;
  int loopStart = 0;
  WrapMode wrapMode = WrapMode::Loop;

  // Seconds: frame count / fps. A clip with no positive rate never advances; it counts 0 so
  // that nothing waiting for its end waits for ever.
  float Duration() const { return fps > 0.0f && std::isfinite(fps) ? float(frames.size()) / fps : 0.0f; }
  // Null for an index outside the frames.
  const SpriteAnimationFrame* GetFrame(int frame) const;
  SpriteAnimationFrame* GetFrame(int frame);
  // No name or no frames.
  bool Empty() const { return name.empty() || frames.empty(); }

  // Copies everything; a Single clip keeps only its first frame (and says so in the log).
  void CopyFrom(const SpriteAnimationClip& source);
  void Clear();

 private:
  friend class SpriteAnimator;
  // Bad frame data is reported once per clip, not once per step.
  bool badDataLogged_ = false;
};

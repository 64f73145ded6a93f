#pragma once

#include "engine/core/Component.h"

// One part of a multi-part cinematic: it can begin, report whether it still plays, be skipped
// and be faded by its owner (1 fully visible, 0 hidden).
class SkippableSequence : public engine::Component {
 public:
  virtual void Begin() = 0;
  virtual bool IsPlaying() const = 0;
  virtual void Skip() = 0;
  virtual bool IsSkipped() const = 0;
  virtual float FadeByController() const = 0;
  virtual void SetFadeByController(float value) = 0;
};

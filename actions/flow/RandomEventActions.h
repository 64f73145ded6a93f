#pragma once

#include <cstddef>
#include <vector>

#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/EventTarget.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Picks the next event by weight, with a greatest run per event and a greatest number of
// choices an event may be passed over before it is forced. The lists are parallel: index i of
// each belongs to events[i]. A pass that needs an entry past the end of a list fails, with one
// error for that entry.
class SendRandomEventV3 final : public engine::Action {
 public:
  std::vector<engine::EventRef> events;
  engine::ArrayParam<engine::FloatParam> weights;
  engine::ArrayParam<engine::IntParam> trackingInts;
  engine::ArrayParam<engine::IntParam> eventMax;
  engine::ArrayParam<engine::IntParam> trackingIntsMissed;
  engine::ArrayParam<engine::IntParam> missedMax;

  // After this many failed passes of one entry the first event is sent.
  static constexpr int MaxPasses = 100;

  void Reset() override;
  void OnEnter() override;

 private:
  bool Pass();

  int loops_ = 0;
  std::vector<bool> reported_;
};

// Picks the next event by weight, never more than eventMax[i] times in a row. A draw that needs
// an entry past the end of a list fails, with one error for that entry.
class SendRandomEventV2 final : public engine::Action {
 public:
  std::vector<engine::EventRef> events;
  engine::ArrayParam<engine::FloatParam> weights;
  engine::ArrayParam<engine::IntParam> trackingInts;
  engine::ArrayParam<engine::IntParam> eventMax;

  // Data that leaves nothing choosable would redraw for ever: after this many draws the
  // first event is sent instead.
  static constexpr int MaxDraws = 100;

  void Reset() override;
  void OnEnter() override;

 private:
  std::vector<bool> reported_;
};

// Sends positiveEvent when the chosen scale component is above 0, else negativeEvent.
class SendEventByScale final : public engine::Action {
 public:
  enum class Space : int { World = 0, Self = 1 };

  engine::OwnerObject gameObject;
  engine::EventTarget eventTarget;
  bool xScale = true;
  engine::EventRef positiveEvent;
  engine::EventRef negativeEvent;
  Space space = Space::World;

  void Reset() override;
  void OnEnter() override;
};

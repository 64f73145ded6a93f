/*
 * Compares the live count kept by the target's TrackTriggerObjects with a number and sends an
 * event when the comparison holds. Entry finds the tracker and tests once; physics steps repeat
 * the test on that same tracker without resolving the target again.
 */
#include "world/triggers/CheckTrackTriggerCount.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "world/triggers/TrackTriggerObjects.h"

REFLECT_ENUM(CheckTrackTriggerCount::IntTest, "CheckTrackTriggerCount.IntTest") {
  REFLECT_ENUM_VALUE(Equal);
  REFLECT_ENUM_VALUE(LessThan);
  REFLECT_ENUM_VALUE(MoreThan);
  REFLECT_ENUM_VALUE(LessThanOrEqual);
  REFLECT_ENUM_VALUE(MoreThanOrEqual);
}

REFLECT_ACTION(CheckTrackTriggerCount, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(count);
  REFLECT_FIELD(test);
  REFLECT_FIELD(everyFrame);
  REFLECT_FIELD(successEvent);
}

// `target`, `count` and `test` are scene data.
void CheckTrackTriggerCount::Reset() {
  everyFrame = true;
  successEvent = engine::EventRef();
}

void CheckTrackTriggerCount::OnPreprocess() { SetPhysicsStepFlag(); }

void CheckTrackTriggerCount::OnEnter() {
  engine::SceneObject* object = target.Resolve(*this);
  if (object == nullptr) {
    Finish();
    return;
  }
  // Kept as a handle, so a tracker destroyed while the state runs reads as null in CheckCount.
  track = engine::Ref<TrackTriggerObjects>(object->Get<TrackTriggerObjects>());
  if (!track) {
    Log(engine::LogLevel::Error, "Target GameObject does not have a TrackTriggerObjects component attached!");
    Finish();
    return;
  }
  // A pass on entry finishes the action even with `everyFrame`; only a failed first test leaves it
  // running for the physics steps.
  if (CheckCount()) {
    SendEvent(successEvent);
    Finish();
  } else if (!everyFrame) {
    Finish();
  }
}

void CheckTrackTriggerCount::OnPhysicsStep() {
  if (CheckCount()) SendEvent(successEvent);
}

// A lost tracker fails every test, LessThan included, so it is not taken for a count of zero. With
// 3 objects inside and `count` 2, MoreThan and MoreThanOrEqual pass and the other three fail.
bool CheckTrackTriggerCount::CheckCount() const {
  const TrackTriggerObjects* tracker = track.Get();
  if (tracker == nullptr) return false;
  const int inside = tracker->InsideCount();
  const int right = count.Value();
  switch (test.Value()) {
    case IntTest::Equal: return inside == right;
    case IntTest::LessThan: return inside < right;
    case IntTest::MoreThan: return inside > right;
    case IntTest::LessThanOrEqual: return inside <= right;
    case IntTest::MoreThanOrEqual: return inside >= right;
  }
  // A value outside the enumeration has no name of its own: its number stands in.
  Log(engine::LogLevel::Error, "IntTest type " + std::to_string(static_cast<int>(test.Value())) + " not implemented!");
  return false;
}

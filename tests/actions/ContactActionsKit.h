#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "tests/actions/ActionsTestKit.h"

namespace actionstest {

// One event an action sent, seen as the state it led to, with the frame it came in.
struct Note {
  std::string event;
  int frame = 0;
  bool operator==(const Note&) const = default;
};

std::vector<Note>& Notes();

// Notes the state it enters, then goes back with "BACK": the action under test sits in the
// state it goes back to, so it keeps listening and every event it sends is seen.
class NoteEntry final : public engine::Action {
 public:
  void OnEnter() override;
};

class ContactActionsTest : public ActionsTest {
 protected:
  void SetUp() override;

  // A machine on `owner` whose start state "Listen" runs a new A; each event of `events`
  // leads from anywhere to a state of that name that notes it and goes back.
  template <class A>
  A& Listening(engine::SceneObject& owner, std::initializer_list<const char*> events,
               const std::string& machineName = "FSM") {
    engine::Machine& m = MachineOn(owner);
    m.SetName(machineName);
    A& action = m.AddState("Listen").Add<A>();
    AddNotes(m, events);
    return action;
  }
  static void AddNotes(engine::Machine& m, std::initializer_list<const char*> events);

  // A box collider of `size` at `position`, on `layer`; with a body of `type` unless static.
  static engine::SceneObject& Box(const std::string& name, engine::Vec2 position, engine::Vec2 size, int layer = 0,
                                  bool trigger = false, bool withBody = false,
                                  engine::BodyType2D type = engine::BodyType2D::Dynamic);

  // Frame numbers of the notes relative to `start`, for one event.
  static std::vector<int> FramesOf(const std::string& event, int start);

  static int Frame() { return engine::Time::FrameCount(); }
};

}  // namespace actionstest

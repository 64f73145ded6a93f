/*
 * Records which events an action sends and in which frame, using states that note their own name
 * and then send the machine back. The notes sit in one static list that outlives each test, so
 * SetUp empties it before a test adds to it.
 */
#include "tests/actions/ContactActionsKit.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(actionstest::NoteEntry, engine::Action) {}

namespace actionstest {

std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

void NoteEntry::OnEnter() {
  Notes().push_back(Note{State().Name(), engine::Time::FrameCount()});
  SendEvent("BACK");
}

void ContactActionsTest::SetUp() {
  ActionsTest::SetUp();
  Notes().clear();
  engine::Physics2D::SetLayerName(8, "Terrain");
}

// The machine needs a state "Listen" for "BACK" to lead to. Event and state share one name, which
// is how the state name in a note tells the event.
void ContactActionsTest::AddNotes(engine::Machine& m, std::initializer_list<const char*> events) {
  for (const char* event : events) {
    m.AddGlobalTransition(event, event);
    engine::State& s = m.AddState(event);
    s.Add<NoteEntry>();
    s.AddTransition("BACK", "Listen");
  }
}

engine::SceneObject& ContactActionsTest::Box(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                             int layer, bool trigger, bool withBody, engine::BodyType2D type) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.SetLayer(layer);
  o.Transform().SetPosition(engine::Vec3(position.x, position.y, 0.0f));
  if (withBody) {
    auto& body = o.AddComponent<engine::Body2D>();
    body.SetType(type);
    body.SetGravityScale(0.0f);
  }
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize(size);
  box.SetTrigger(trigger);
  return o;
}

std::vector<int> ContactActionsTest::FramesOf(const std::string& event, int start) {
  std::vector<int> frames;
  for (const Note& n : Notes()) {
    // With start 100, a note from frame 111 gives 11.
    if (n.event == event) frames.push_back(n.frame - start);
  }
  return frames;
}

}  // namespace actionstest

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/fsm/ContactProxy2D.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Shape2D.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace {

using engine::ContactProxy2D;
using engine::Machine;
using engine::SceneObject;

struct Heard {
  int frame;
  std::string what;
  std::string other;
  friend bool operator==(const Heard&, const Heard&) = default;
};

std::vector<Heard>& Heards() {
  static std::vector<Heard> heard;
  return heard;
}

// Subscribes to its owner's trigger begin and end lists on entry and removes exactly its own
// handlers on exit, as contact actions do.
class TriggerListener : public engine::Action {
 public:
  std::string label;
  void OnEnter() override {
    proxy_ = &ContactProxy2D::GetOrAdd(Owner());
    begin_ = proxy_->triggerBegin.Add(Machine(), [this](engine::Shape2D& other) { Note("begin", other); });
    end_ = proxy_->triggerEnd.Add(Machine(), [this](engine::Shape2D& other) { Note("end", other); });
  }
  void OnExit() override {
    proxy_->triggerBegin.Remove(begin_);
    proxy_->triggerEnd.Remove(end_);
  }

 private:
  void Note(const char* what, engine::Shape2D& other) {
    Heards().push_back({engine::Time::FrameCount(), label + " " + what, other.Object().name});
  }
  ContactProxy2D* proxy_ = nullptr;
  int begin_ = 0, end_ = 0;
};

SceneObject& Box(const std::string& name, engine::Vec2 at, bool kinematicTrigger) {
  SceneObject& o = SceneObject::Create(name);
  o.Transform().SetPosition(engine::Vec3(at.x, at.y, 0));
  if (kinematicTrigger) o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize({1, 1});
  box.SetTrigger(kinematicTrigger);
  return o;
}

class ContactProxyTest : public fsmtest::FsmTest {
 protected:
  // A kinematic trigger (width 1) slides at 10 units/s from x = -3.1 through a static box
  // (width 1) at the origin, 0.2 per step: overlapping after steps 11..20, so begin in frame
  // 11 and end in frame 21.
  Machine& Scene() {
    Heards().clear();
    Box("Wall", {0, 0}, false);
    SceneObject& mover = Box("Mover", {-3.1f, 0}, true);
    mover.Get<engine::Body2D>()->SetVelocity({10, 0});
    auto& m = mover.AddComponent<Machine>();
    engine::State& listen = m.AddState("Listen");
    listen.Add<TriggerListener>().label = "first";
    listen.Add<TriggerListener>().label = "second";
    listen.AddTransition("STOP", "Deaf");
    m.AddState("Deaf");
    return m;
  }
};

TEST_F(ContactProxyTest, HandlersHearARealTriggerWhileTheirStateIsActive) {
  Machine& m = Scene();
  Frames(25);
  EXPECT_EQ(Heards(), (std::vector<Heard>{{11, "first begin", "Wall"}, {11, "second begin", "Wall"},
                                       {21, "first end", "Wall"}, {21, "second end", "Wall"}}));
  // Two contact actions on one owner share one proxy.
  EXPECT_EQ(m.Object().GetAll<ContactProxy2D>().size(), 1u);
}

TEST_F(ContactProxyTest, LeavingTheStateRemovesExactlyTheHandlersItAdded) {
  Machine& m = Scene();
  SceneObject& mover = m.Object();
  Frames(15);
  ContactProxy2D* proxy = mover.Get<ContactProxy2D>();
  ASSERT_NE(proxy, nullptr);
  // Someone else's handler on the same list stays.
  std::vector<int> othersEnd;
  proxy->triggerEnd.Add([&](engine::Shape2D&) { othersEnd.push_back(engine::Time::FrameCount()); });
  m.SendEvent("STOP");
  EXPECT_EQ(proxy->triggerBegin.Count(), 0u);
  EXPECT_EQ(proxy->triggerEnd.Count(), 1u);
  Frames(10);
  EXPECT_EQ(Heards(), (std::vector<Heard>{{11, "first begin", "Wall"}, {11, "second begin", "Wall"}}));
  EXPECT_EQ(othersEnd, std::vector<int>{21});
}

TEST_F(ContactProxyTest, HandlersBoundToADestroyedMachineAreSkipped) {
  Machine& m = Scene();
  Frames(15);
  engine::DestroyNow(m);
  Frames(10);
  EXPECT_EQ(Heards(), (std::vector<Heard>{{11, "first begin", "Wall"}, {11, "second begin", "Wall"}}));
}

}  // namespace

/*
 * Gives physics tests a one-call way to build box objects and read back the notices they received.
 * MakeBox attaches a Recorder to the object it builds, the Recorder's callbacks append to its list
 * as notices arrive, and Rec fetches that Recorder so a test can look at the list afterwards.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"

namespace physicstest {

// One notice as a component saw it.
struct Seen {
  int frame;
  std::string kind;  // "TriggerBegin", "ContactStay", ...
  std::string other;
  engine::Vec2 normal;  // first contact point's normal, contacts only
  int points = 0;
};

// Records every physics notice its object receives.
class Recorder final : public engine::Component {
 public:
  std::vector<Seen> seen;
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.kind);
    return out;
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (const Seen& s : seen) n += s.kind == kind ? 1 : 0;
    return n;
  }
  void OnTriggerBegin(engine::Shape2D& o) override { Add("TriggerBegin", o); }
  void OnTriggerStay(engine::Shape2D& o) override { Add("TriggerStay", o); }
  void OnTriggerEnd(engine::Shape2D& o) override { Add("TriggerEnd", o); }
  void OnContactBegin(const engine::Contact2D& c) override { Add("ContactBegin", c); }
  void OnContactStay(const engine::Contact2D& c) override { Add("ContactStay", c); }
  void OnContactEnd(const engine::Contact2D& c) override { Add("ContactEnd", c); }

 private:
  // The name is copied into the entry, so a record stays readable after the other object is gone.
  // Trigger notices carry no contact data, so normal and points stay at their defaults.
  void Add(const char* kind, engine::Shape2D& o) { seen.push_back({engine::Time::FrameCount(), kind, o.Object().name, {}, 0}); }
  void Add(const char* kind, const engine::Contact2D& c) {
    // A contact may have no other object, which is recorded as an empty name. Contact(0) is read
    // only when there is at least one point; otherwise the default normal stays.
    Seen s{engine::Time::FrameCount(), kind, c.OtherObject() != nullptr ? c.OtherObject()->name : "", {}, c.ContactCount()};
    if (c.ContactCount() > 0) s.normal = c.Contact(0).normal;
    seen.push_back(s);
  }
};

// A box object: optional body, trigger flag, layer; with a Recorder.
inline engine::SceneObject& MakeBox(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                    std::optional<engine::BodyType2D> body, bool trigger = false, int layer = 0) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.SetLayer(layer);
  o.Transform().SetPosition(engine::Vec3(position.x, position.y, 0.0f));
  o.AddComponent<Recorder>();
  // Without a body type the object gets a shape but no Body2D, which is how the query tests build
  // their ground and trigger.
  if (body) {
    auto& b = o.AddComponent<engine::Body2D>();
    b.SetType(*body);
  }
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize(size);
  box.SetTrigger(trigger);
  return o;
}

// The object must carry a Recorder, as those from MakeBox do, because the pointer is dereferenced
// unchecked.
inline Recorder& Rec(engine::SceneObject& o) { return *o.Get<Recorder>(); }

}  // namespace physicstest

/*
 * Tracks which colliders touch and tells the components on both sides when a touch begins, lasts
 * and ends. Solid pairs enter touching_ from the Box2D listener during the world step, trigger
 * pairs from an overlap query run after it, and both are keyed by the ids of the two colliders.
 * MakeNotice copies a pair into a notice that can outlive it, and Deliver hands that to components
 * and hooks. Handlers may disable or destroy colliders at that moment, so pairs and objects are
 * looked up again between calls. A serial number tells a pair from a later one with the same key.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_set>

#include <box2d/box2d.h>

#include "engine/core/ComponentSteps.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"

namespace engine {

namespace {

Vec2 VelocityOf(const Shape2D& s) {
  const Body2D* body = s.AttachedBody();
  return body != nullptr ? body->Velocity() : Vec2();
}

// The child shape as authored: polygons and edges lose Box2D's skin radius.
const b2Shape* Skinless(const b2Shape& shape, int child, b2PolygonShape& polyBuf, b2EdgeShape& edgeBuf) {
  // The fixture's shape is const and the solver still needs its radius, so a copy in the caller's
  // buffer is changed instead. The returned pointer lives no longer than that buffer or the shape.
  switch (shape.GetType()) {
    case b2Shape::e_polygon:
      polyBuf = static_cast<const b2PolygonShape&>(shape);
      polyBuf.m_radius = 0.0f;
      return &polyBuf;
    case b2Shape::e_chain:
      static_cast<const b2ChainShape&>(shape).GetChildEdge(&edgeBuf, child);
      edgeBuf.m_radius = 0.0f;
      return &edgeBuf;
    case b2Shape::e_edge:
      edgeBuf = static_cast<const b2EdgeShape&>(shape);
      edgeBuf.m_radius = 0.0f;
      return &edgeBuf;
    default:
      // A circle's radius is its real size, not a skin, so it stays.
      return &shape;
  }
}

}  // namespace

bool PhysicsWorld::OverlapSkinless(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                                   const b2Transform& xfB) {
  // Each side has its own buffers, because both shapes can be of the same type and both copies
  // must last until the overlap test.
  b2PolygonShape pa, pb;
  b2EdgeShape ea, eb;
  const b2Shape* sa = Skinless(a, childA, pa, ea);
  const b2Shape* sb = Skinless(b, childB, pb, eb);
  // Skinless has cut a chain child out as a lone edge with one child, so child 5 of a chain is
  // tested as child 0 of that edge.
  const int ia = a.GetType() == b2Shape::e_chain ? 0 : childA;
  const int ib = b.GetType() == b2Shape::e_chain ? 0 : childB;
  return b2TestOverlap(sa, ia, sb, ib, xfA, xfB);
}

// Each receiver sees the pair from its own side: itself first, and the other's velocity relative
// to its own. With a moving at (1, 0) and b at (4, 0), forA gets (3, 0) and forB gets (-3, 0). The
// velocities are those at the time of the call.
void PhysicsWorld::FillContact(Notice& n, const Shape2D& a, const Shape2D& b) {
  n.forA.SetColliders(const_cast<Shape2D*>(&a), const_cast<Shape2D*>(&b));
  n.forB.SetColliders(const_cast<Shape2D*>(&b), const_cast<Shape2D*>(&a));
  const Vec2 va = VelocityOf(a), vb = VelocityOf(b);
  n.forA.relativeVelocity = vb - va;
  n.forB.relativeVelocity = va - vb;
}

// The key must not be in touching_ yet, or it would be listed twice on both colliders. Each
// collider keeps the keys of its pairs so that EndPairsOf can find them without walking the whole
// map.
PhysicsWorld::Pair& PhysicsWorld::NewPair(uint64_t key, Shape2D& a, Shape2D& b, bool trigger) {
  Pair& pair = touching_[key];
  pair.a = &a;
  pair.b = &b;
  // Serials only grow, so sorting by serial gives the order in which pairs first touched.
  pair.serial = nextSerial_++;
  pair.trigger = trigger;
  if (trigger) ++triggerPairs_;
  a.pairKeys_.push_back(key);
  b.pairKeys_.push_back(key);
  // Neither list is cleaned when a pair ends. Readers compare the serial with the one in touching_
  // to pass over leftovers.
  order_.push_back({key, pair.serial});
  begun_.push_back({key, pair.serial});
  return pair;
}

void PhysicsWorld::ErasePair(uint64_t key) {
  auto it = touching_.find(key);
  if (it == touching_.end()) return;
  for (const Ref<Shape2D>& side : {it->second.a, it->second.b}) {
    // A destroyed collider took its key list with it, so just the surviving side is updated.
    if (Shape2D* s = side.Get()) std::erase(s->pairKeys_, key);
  }
  if (it->second.trigger) --triggerPairs_;
  touching_.erase(it);
  // The pair may still stand in stayList_ and order_; the flag makes the next step weed it out.
  stayListStale_ = true;
}

void PhysicsWorld::ContactBegan(b2Contact& contact) {
  Shape2D* a = ShapeOf(contact.GetFixtureA());
  Shape2D* b = ShapeOf(contact.GetFixtureB());
  if (a == nullptr || b == nullptr || a == b || a->IsTrigger() || b->IsTrigger()) return;
  const uint64_t key = KeyOf(*a, *b);
  auto it = touching_.find(key);
  Pair* pair = it != touching_.end() ? &it->second : nullptr;
  // Two colliders can touch through several fixtures. The first contact creates the pair and fixes
  // its impact velocity, later ones are merely added to its contacts.
  if (pair == nullptr) {
    pair = &NewPair(key, *a, *b, false);
    // Called inside the step's collide pass, before the solver changes the velocities.
    const b2Vec2 va = contact.GetFixtureA()->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = contact.GetFixtureB()->GetBody()->GetLinearVelocity();
    const bool aLow = a->InstanceId() < b->InstanceId();
    // Which collider is a depends on Box2D's fixture order, so the value is stored as higher id
    // minus lower id. If collider 7 moves at (1, 0) into resting collider 9, it is (-1, 0)
    // whichever comes first.
    const b2Vec2 rel = aLow ? vb - va : va - vb;
    pair->beginVelocity = Vec2(rel.x, rel.y);
    pair->hasBeginVelocity = true;
  }
  pair->contacts.push_back(&contact);
}

void PhysicsWorld::ContactEnded(b2Contact& contact) {
  Shape2D* a = ShapeOf(contact.GetFixtureA());
  Shape2D* b = ShapeOf(contact.GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  auto it = touching_.find(KeyOf(*a, *b));
  if (it == touching_.end()) return;  // ended by us already (the collider left)
  // Box2D is about to drop this contact or its touching state, and FillPoints dereferences the
  // stored pointers, so it has to leave the list now.
  std::erase(it->second.contacts, &contact);
  // Just a candidate for ending: another fixture contact of the same pair may begin later in this
  // step. Step looks at the contacts again before it ends the pair.
  if (it->second.contacts.empty()) emptied_.push_back(it->first);
}

// Takes candidates by bounding box, tests the exact shapes without skin and stamps each
// overlapping pair with the current step. Step then ends the trigger pairs that carry an older
// stamp. No handler runs in here, so bodies and fixtures stay put during the pass.
void PhysicsWorld::FindTriggerPairs() {
  struct Query final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      found.push_back(fixture);
      return true;
    }
  } query;
  // A trigger without a body of its own pairs only with colliders that move with a body. Those
  // are few beside the room's props, so such a trigger looks among their bounds instead of
  // walking the whole broad phase; what it finds is tested exactly as before.
  std::vector<MovingBox>& moving = scratchMoving_;
  // The list is filled on first need and then shared by the whole pass, so a scene whose triggers
  // all have bodies does not pay for it.
  bool movingListed = false;
  float widest = 0.0f;
  const auto listMoving = [&] {
    movingListed = true;
    moving.clear();
    for (const Body2D* b : bodies_) {
      if (b->body_ == nullptr || !b->body_->IsEnabled()) continue;
      const b2Transform& xf = b->body_->GetTransform();
      for (const Shape2D* t : b->attachedShapes_) {
        for (b2Fixture* g : t->fixtures_) {
          const b2Shape& shape = *g->GetShape();
          for (int ci = 0; ci < shape.GetChildCount(); ++ci) {
            b2AABB box;
            shape.ComputeAABB(&box, xf, ci);
            moving.push_back({box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y, g});
            widest = std::max(widest, box.upperBound.x - box.lowerBound.x);
          }
        }
      }
    }
    std::sort(moving.begin(), moving.end(), [](const MovingBox& x, const MovingBox& y) { return x.minX < y.minX; });
  };
  const auto movingAround = [&](const b2AABB& box) {
    if (!movingListed) listMoving();
    // The list is sorted by left edge, and a box reaching into the query can start at most widest
    // to the left of it. With widest 2 and a query from x 10 to 12, the scan starts at the first
    // left edge of 8 or more and stops after 12.
    auto it = std::lower_bound(moving.begin(), moving.end(), box.lowerBound.x - widest,
                               [](const MovingBox& m, float x) { return m.minX < x; });
    for (; it != moving.end() && it->minX <= box.upperBound.x; ++it) {
      if (it->maxX >= box.lowerBound.x && it->minY <= box.upperBound.y && it->maxY >= box.lowerBound.y) {
        query.found.push_back(it->fixture);
      }
    }
  };

  const uint32_t step = uint32_t(stepCount_);
  for (Shape2D* s : triggers_) {
    if (!s->IsTrigger() || s->fixtures_.empty()) continue;
    for (b2Fixture* f : s->fixtures_) {
      b2Body* body = f->GetBody();
      if (!body->IsEnabled()) continue;
      const b2Transform& xf = body->GetTransform();
      const b2Shape& shape = *f->GetShape();
      for (int ci = 0; ci < shape.GetChildCount(); ++ci) {
        b2AABB box;
        shape.ComputeAABB(&box, xf, ci);
        query.found.clear();
        if (s->attached_ == nullptr) {
          movingAround(box);
        } else {
          world_->QueryAABB(&query, box);
        }
        // A fixture whose shape has several children can be found once per child, so duplicates
        // are removed before the costly tests.
        std::sort(query.found.begin(), query.found.end());
        query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
        for (b2Fixture* g : query.found) {
          Shape2D* t = ShapeOf(g);
          if (t == nullptr || t == s || g->GetBody() == body) continue;
          // A trigger pair needs a body on at least one side.
          if (s->attached_ == nullptr && t->attached_ == nullptr) continue;
          const uint64_t key = KeyOf(*s, *t);
          auto it = touching_.find(key);
          // Two triggers find each other from both sides, and colliders with several fixtures meet
          // repeatedly. The first hit stamps the pair and the rest stop here.
          if (it != touching_.end() && it->second.seenStep == step) continue;
          if (!PairAllowed(*s, *t)) continue;
          const b2Shape& other = *g->GetShape();
          bool hit = false;
          for (int cj = 0; cj < other.GetChildCount() && !hit; ++cj) {
            if (other.GetChildCount() > 1 && !b2TestOverlap(box, g->GetAABB(cj))) continue;
            hit = OverlapSkinless(shape, ci, xf, other, cj, g->GetBody()->GetTransform());
          }
          if (!hit) continue;
          // Nothing since the lookup has changed touching_, so the iterator still holds, and a
          // known pair is stamped without being registered again.
          Pair& pair = it != touching_.end() ? it->second : NewPair(key, *s, *t, true);
          pair.seenStep = step;
        }
      }
    }
  }
}

// True when a component or hook on either collider's object, or on the object of its body, may
// listen for stay notices. Step caches the answer in stayList_, so whatever changes it must also
// change StepsRevision or hooksRevision_.
bool PhysicsWorld::WantsStay(const Pair& pair) const {
  const uint16_t bits = pair.trigger ? uint16_t(TriggerStayUsed) : uint16_t(ContactStayUsed);
  for (const Ref<Shape2D>& side : {pair.a, pair.b}) {
    const Shape2D* s = side.Get();
    if (s == nullptr) continue;
    if ((s->Object().UsedSteps() & bits) != 0) return true;
    if (const Body2D* body = s->attached_; body != nullptr && (body->Object().UsedSteps() & bits) != 0) return true;
    if (!hooks_.empty()) {
      if (hooks_.count(s->Object().InstanceId()) > 0) return true;
      if (const Body2D* body = s->attached_; body != nullptr && hooks_.count(body->Object().InstanceId()) > 0) return true;
    }
  }
  return false;
}

void PhysicsWorld::FillPoints(Notice& n, const Pair& pair) {
  for (b2Contact* c : pair.contacts) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    const int count = c->GetManifold()->pointCount;
    // Box2D's normal points from fixture A to fixture B; each receiver gets it pointing at itself.
    const bool aIsFixtureA = n.a.Get() == ShapeOf(c->GetFixtureA());
    const Vec2 normalToB(wm.normal.x, wm.normal.y);
    const Vec2 towardA = aIsFixtureA ? -normalToB : normalToB;
    for (int i = 0; i < count; ++i) {
      const Vec2 p(wm.points[i].x, wm.points[i].y);
      n.forA.AddPoint({p, towardA, wm.separations[i]});
      n.forB.AddPoint({p, -towardA, wm.separations[i]});
    }
  }
}

// Returns false when nothing is to be sent. The notice gets its own copies of refs, serial and
// velocities, so an end notice can be delivered after the pair has left touching_.
bool PhysicsWorld::MakeNotice(uint64_t key, ContactPhase2D phase, Notice& n) {
  auto it = touching_.find(key);
  if (it == touching_.end()) return false;
  const Pair& pair = it->second;
  if (phase == ContactPhase2D::End && !pair.announced) return false;  // no Begin, so no End owed
  n.key = key;
  n.serial = pair.serial;
  n.phase = phase;
  n.trigger = pair.trigger;
  n.a = pair.a;
  n.b = pair.b;
  Shape2D* a = n.a.Get();
  Shape2D* b = n.b.Get();
  // With a collider gone there is no velocity or point to fill in, and begin and stay notices are
  // dropped.
  if (a == nullptr || b == nullptr) return phase == ContactPhase2D::End;
  if (pair.trigger) return true;
  FillContact(n, *a, *b);
  // End notices carry the current relative velocity but no contact points.
  if (phase == ContactPhase2D::End) return true;
  if (phase == ContactPhase2D::Begin && pair.hasBeginVelocity) {
    // The impact speed from before the solve.
    const bool aLow = a->InstanceId() < b->InstanceId();
    // Undoes the id order used by ContactBegan: if a has the lower id, the stored value already is
    // b's velocity minus a's, otherwise its sign is turned.
    n.forA.relativeVelocity = aLow ? pair.beginVelocity : -pair.beginVelocity;
    n.forB.relativeVelocity = -n.forA.relativeVelocity;
  }
  FillPoints(n, pair);
  return true;
}

// Ends the pairs of a collider that leaves, outside the usual notice round of Step. Handlers run
// before this returns and may remove the collider or its body, so callers must check its state
// again.
void PhysicsWorld::EndPairsOf(const Shape2D& shape) {
  if (shape.pairKeys_.empty()) return;
  // A copy, because ErasePair edits pairKeys_ during the loop. Delivery waits until every pair is
  // erased, so a handler that comes back here finds none of them left.
  const std::vector<uint64_t> keys = shape.pairKeys_;
  std::vector<Notice> ends;
  for (uint64_t key : keys) {
    Notice n;
    if (MakeNotice(key, ContactPhase2D::End, n)) ends.push_back(std::move(n));
    ErasePair(key);
  }
  for (const Notice& n : ends) Deliver(n);
}

void PhysicsWorld::Deliver(const Notice& n) {
  if (n.phase != ContactPhase2D::End) {
    // Skipped when the pair ended meanwhile (a handler disabled or destroyed one side).
    auto it = touching_.find(n.key);
    if (it == touching_.end() || it->second.serial != n.serial) return;
    // Set before the handlers run: if one of them ends the pair during its begin notice, the
    // matching end notice is still owed and gets sent.
    it->second.announced = true;
  }
  if (Shape2D* a = n.a.Get(); a != nullptr) {
    if (Shape2D* b = n.b.Get(); b != nullptr) DeliverTo(*a, *b, n.phase, n.trigger, n.forA);
  }
  // A handler on side a may have ended the pair, and both sides then already have their end
  // notice. Without this second look, b would get a begin after its end.
  if (n.phase != ContactPhase2D::End) {
    auto it = touching_.find(n.key);
    if (it == touching_.end() || it->second.serial != n.serial) return;
  }
  if (Shape2D* b = n.b.Get(); b != nullptr) {
    if (Shape2D* a = n.a.Get(); a != nullptr) DeliverTo(*b, *a, n.phase, n.trigger, n.forB);
  }
}

void PhysicsWorld::DeliverTo(Shape2D& own, Shape2D& other, ContactPhase2D phase, bool trigger,
                             const Contact2D& contact) {
  // Indexed by kind and phase, so ContactPhase2D must number Begin, Stay and End as 0, 1 and 2.
  static constexpr uint16_t Bits[2][3] = {{ContactBeginUsed, ContactStayUsed, ContactEndUsed},
                                          {TriggerBeginUsed, TriggerStayUsed, TriggerEndUsed}};
  const uint16_t bit = Bits[trigger ? 1 : 0][int(phase)];
  // The collider's object, then its body's object when that is another one.
  Ref<SceneObject> receivers[2] = {Ref<SceneObject>(own.Object()), {}};
  if (Body2D* body = own.AttachedBody(); body != nullptr && &body->Object() != &own.Object()) {
    receivers[1] = Ref<SceneObject>(body->Object());
  }
  Ref<Shape2D> ownRef(own), otherRef(other);
  Runtime& rt = Runtime::Get();
  // A snapshot per nested delivery, kept between steps so that notices allocate nothing.
  if (receiverScratch_.size() <= deliveryDepth_) receiverScratch_.resize(deliveryDepth_ + 1);
  // A handler that disables a collider at depth 0 causes end notices at depth 1. These fill their
  // own list and leave the one being walked here intact.
  const size_t depth = deliveryDepth_++;
  for (const Ref<SceneObject>& objectRef : receivers) {
    SceneObject* object = objectRef.Get();
    if (object == nullptr || !object->ActiveInTree()) continue;
    if ((object->UsedSteps() & bit) != 0) {
      std::vector<Ref<Component>>& components = receiverScratch_[depth];
      components.clear();
      // Types that do not override this notice would only run an empty step.
      for (const auto& c : object->Components()) {
        if ((c->UsedSteps() & bit) != 0) components.emplace_back(c.get());
      }
      // Indexed each time: a nested delivery may grow the scratch list of lists.
      for (size_t i = 0; i < receiverScratch_[depth].size(); ++i) {
        Component* c = receiverScratch_[depth][i].Get();
        if (c == nullptr || !otherRef || !ownRef) continue;
        // An object switched off by an earlier handler gets nothing more, while a component that
        // has died is just passed over.
        if (!objectRef || !object->ActiveInTree()) break;
        Shape2D& o = *otherRef;
        rt.Guarded(c, [&] {
          if (trigger) {
            switch (phase) {
              case ContactPhase2D::Begin: c->OnTriggerBegin(o); break;
              case ContactPhase2D::Stay: c->OnTriggerStay(o); break;
              case ContactPhase2D::End: c->OnTriggerEnd(o); break;
            }
          } else {
            switch (phase) {
              case ContactPhase2D::Begin: c->OnContactBegin(contact); break;
              case ContactPhase2D::Stay: c->OnContactStay(contact); break;
              case ContactPhase2D::End: c->OnContactEnd(contact); break;
            }
          }
        });
      }
    }
    if (!objectRef || !object->ActiveInTree() || !ownRef || !otherRef) continue;
    // Hooks hear of the touch after the components. The notice holds a plain pointer to the
    // contact, null for triggers, so a listener must copy what it wants to keep.
    if (ContactHook2D::NoticeEvent* hook = FindHook(*object)) {
      const ContactNotice2D notice{*object, phase, *ownRef, *otherRef, trigger ? nullptr : &contact};
      rt.Guarded(object, [&] { hook->Raise(notice); });
    }
  }
  --deliveryDepth_;
}

ContactHook2D::NoticeEvent& PhysicsWorld::HookOf(SceneObject& object) {
  HookEntry& entry = hooks_[object.InstanceId()];
  // An entry whose object has died is filled afresh, so listeners of the earlier object do not
  // carry over.
  if (!entry.event || !entry.object) {
    entry.object = object;
    entry.event = std::make_unique<ContactHook2D::NoticeEvent>();
    ++hooksRevision_;  // its pairs now want stay notices
  }
  return *entry.event;
}

ContactHook2D::NoticeEvent* PhysicsWorld::FindHook(const SceneObject& object) {
  if (hooks_.empty()) return nullptr;
  auto it = hooks_.find(object.InstanceId());
  if (it == hooks_.end() || !it->second.object) return nullptr;
  return it->second.event.get();
}

// FindHook already ignores entries of dead objects, so this merely frees their memory and can run
// rarely.
void PhysicsWorld::PruneHooks() {
  std::erase_if(hooks_, [](const auto& kv) { return !kv.second.object; });
}

}  // namespace engine

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_set>

#include <box2d/box2d.h>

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
      return &shape;
  }
}

}  // namespace

bool PhysicsWorld::OverlapSkinless(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                                   const b2Transform& xfB) {
  b2PolygonShape pa, pb;
  b2EdgeShape ea, eb;
  const b2Shape* sa = Skinless(a, childA, pa, ea);
  const b2Shape* sb = Skinless(b, childB, pb, eb);
  const int ia = a.GetType() == b2Shape::e_chain ? 0 : childA;
  const int ib = b.GetType() == b2Shape::e_chain ? 0 : childB;
  return b2TestOverlap(sa, ia, sb, ib, xfA, xfB);
}

void PhysicsWorld::FillContact(Notice& n, const Shape2D& a, const Shape2D& b) {
  n.forA.SetColliders(const_cast<Shape2D*>(&a), const_cast<Shape2D*>(&b));
  n.forB.SetColliders(const_cast<Shape2D*>(&b), const_cast<Shape2D*>(&a));
  const Vec2 va = VelocityOf(a), vb = VelocityOf(b);
  n.forA.relativeVelocity = vb - va;
  n.forB.relativeVelocity = va - vb;
}

void PhysicsWorld::CollectSolidPairs(std::unordered_map<uint64_t, Notice>& current) {
  for (b2Contact* c = world_->GetContactList(); c != nullptr; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) continue;
    Shape2D* sa = ShapeOf(fa);
    Shape2D* sb = ShapeOf(fb);
    if (sa == nullptr || sb == nullptr || sa == sb) continue;
    const uint64_t key = KeyOf(*sa, *sb);
    auto [it, fresh] = current.try_emplace(key);
    Notice& n = it->second;
    if (fresh) {
      n.key = key;
      n.trigger = false;
      n.a = sa;
      n.b = sb;
      FillContact(n, *sa, *sb);
      if (touching_.count(key) == 0) {
        // A new pair: its impact speed from before the solve.
        if (auto v = beginVelocities_.find(key); v != beginVelocities_.end()) {
          const bool aLow = sa->InstanceId() < sb->InstanceId();
          n.forA.relativeVelocity = aLow ? v->second : -v->second;
          n.forB.relativeVelocity = -n.forA.relativeVelocity;
        }
      }
    }
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    const int count = c->GetManifold()->pointCount;
    // Box2D's normal points from fixture A to fixture B; each receiver gets it pointing at itself.
    const bool aIsFixtureA = n.a.Get() == sa;
    const Vec2 normalToB(wm.normal.x, wm.normal.y);
    const Vec2 towardA = aIsFixtureA ? -normalToB : normalToB;
    for (int i = 0; i < count; ++i) {
      const Vec2 p(wm.points[i].x, wm.points[i].y);
      n.forA.AddPoint({p, towardA, wm.separations[i]});
      n.forB.AddPoint({p, -towardA, wm.separations[i]});
    }
  }
}

void PhysicsWorld::CollectTriggerPairs(std::unordered_map<uint64_t, Notice>& current) {
  struct Query final : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      found.push_back(fixture);
      return true;
    }
  } query;
  for (Shape2D* s : shapes_) {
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
        world_->QueryAABB(&query, box);
        std::sort(query.found.begin(), query.found.end());
        query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
        for (b2Fixture* g : query.found) {
          Shape2D* t = ShapeOf(g);
          if (t == nullptr || t == s || g->GetBody() == body) continue;
          // A trigger pair needs a body on at least one side.
          if (s->attached_ == nullptr && t->attached_ == nullptr) continue;
          const uint64_t key = KeyOf(*s, *t);
          if (current.count(key) > 0) continue;
          if (!PairAllowed(*s, *t)) continue;
          const b2Shape& other = *g->GetShape();
          bool hit = false;
          for (int cj = 0; cj < other.GetChildCount() && !hit; ++cj) {
            if (other.GetChildCount() > 1 && !b2TestOverlap(box, g->GetAABB(cj))) continue;
            hit = OverlapSkinless(shape, ci, xf, other, cj, g->GetBody()->GetTransform());
          }
          if (!hit) continue;
          Notice& n = current[key];
          n.key = key;
          n.trigger = true;
          n.a = s;
          n.b = t;
        }
      }
    }
  }
}

void PhysicsWorld::EndPairsOf(const Shape2D& shape) {
  std::vector<Notice> ends;
  for (auto it = touching_.begin(); it != touching_.end();) {
    const Pair& p = it->second;
    if (p.a.Get() != &shape && p.b.Get() != &shape) {
      ++it;
      continue;
    }
    if (p.announced) {
      Notice n;
      n.key = it->first;
      n.phase = ContactPhase2D::End;
      n.trigger = p.trigger;
      n.a = p.a;
      n.b = p.b;
      if (!n.trigger && n.a && n.b) FillContact(n, *n.a, *n.b);
      ends.push_back(std::move(n));
    }
    it = touching_.erase(it);
  }
  for (const Notice& n : ends) Deliver(n);
}

void PhysicsWorld::Deliver(const Notice& n) {
  if (n.phase != ContactPhase2D::End) {
    // Skipped when the pair ended meanwhile (a handler disabled or destroyed one side).
    auto it = touching_.find(n.key);
    if (it == touching_.end() || it->second.serial != n.serial) return;
    it->second.announced = true;
  }
  if (Shape2D* a = n.a.Get(); a != nullptr) {
    if (Shape2D* b = n.b.Get(); b != nullptr) DeliverTo(*a, *b, n.phase, n.trigger, n.forA);
  }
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
  // The collider's object, then its body's object when that is another one.
  std::vector<Ref<SceneObject>> receivers{Ref<SceneObject>(own.Object())};
  if (Body2D* body = own.AttachedBody(); body != nullptr && &body->Object() != &own.Object()) {
    receivers.emplace_back(body->Object());
  }
  Ref<Shape2D> ownRef(own), otherRef(other);
  Runtime& rt = Runtime::Get();
  for (const Ref<SceneObject>& objectRef : receivers) {
    SceneObject* object = objectRef.Get();
    if (object == nullptr || !object->ActiveInTree()) continue;
    std::vector<Ref<Component>> components;
    components.reserve(object->Components().size());
    for (const auto& c : object->Components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (c == nullptr || !otherRef || !ownRef) continue;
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
    if (!objectRef || !object->ActiveInTree() || !ownRef || !otherRef) continue;
    if (ContactHook2D::NoticeEvent* hook = FindHook(*object)) {
      const ContactNotice2D notice{*object, phase, *ownRef, *otherRef, trigger ? nullptr : &contact};
      rt.Guarded(object, [&] { hook->Raise(notice); });
    }
  }
}

ContactHook2D::NoticeEvent& PhysicsWorld::HookOf(SceneObject& object) {
  HookEntry& entry = hooks_[object.InstanceId()];
  if (!entry.event || !entry.object) {
    entry.object = object;
    entry.event = std::make_unique<ContactHook2D::NoticeEvent>();
  }
  return *entry.event;
}

ContactHook2D::NoticeEvent* PhysicsWorld::FindHook(const SceneObject& object) {
  if (hooks_.empty()) return nullptr;
  auto it = hooks_.find(object.InstanceId());
  if (it == hooks_.end() || !it->second.object) return nullptr;
  return it->second.event.get();
}

void PhysicsWorld::PruneHooks() {
  std::erase_if(hooks_, [](const auto& kv) { return !kv.second.object; });
}

}  // namespace engine

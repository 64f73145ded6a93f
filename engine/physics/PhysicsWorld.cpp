#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Polygon2D.h"
#include "engine/physics/Pose2D.h"
#include "engine/physics/Shape2D.h"

namespace engine {

using namespace physics2d;

PhysicsWorld* PhysicsWorld::current_ = nullptr;

// Solid pairs only: triggers are left to the sensor pass, which also sees pairs of two
// non-dynamic bodies that Box2D never pairs.
struct PhysicsWorld::Filter final : b2ContactFilter {
  PhysicsWorld* world = nullptr;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
    const Shape2D* a = ShapeOf(fixtureA);
    const Shape2D* b = ShapeOf(fixtureB);
    if (a == nullptr || b == nullptr || a->IsTrigger() || b->IsTrigger()) return false;
    return world->PairAllowed(*a, *b);
  }
};

// Begin is reported inside Box2D's collide pass, before the solver changes the velocities:
// the impact speed is taken there.
struct PhysicsWorld::Listener final : b2ContactListener {
  PhysicsWorld* world = nullptr;
  void BeginContact(b2Contact* contact) override {
    const Shape2D* a = ShapeOf(contact->GetFixtureA());
    const Shape2D* b = ShapeOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr) return;
    const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    // Stored as the velocity of the higher-id collider relative to the lower-id one.
    const bool aLow = a->InstanceId() < b->InstanceId();
    const b2Vec2 rel = aLow ? vb - va : va - vb;
    world->beginVelocities_.try_emplace(KeyOf(*a, *b), Vec2(rel.x, rel.y));
  }
};

void PhysicsWorld::Create() {
  DestroyCurrent();
  current_ = new PhysicsWorld();
}

void PhysicsWorld::DestroyCurrent() {
  delete current_;
  current_ = nullptr;
}

PhysicsWorld::PhysicsWorld() {
  layerMasks.fill(0xFFFFFFFFu);
  world_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
  filter_ = std::make_unique<Filter>();
  filter_->world = this;
  listener_ = std::make_unique<Listener>();
  listener_->world = this;
  world_->SetContactFilter(filter_.get());
  world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the world at shutdown: leave them holding nothing.
  for (Shape2D* s : shapes_) {
    s->fixtures_.clear();
    s->ownBody_ = nullptr;
    s->attached_ = nullptr;
    s->registryIndex_ = -1;
  }
  for (Body2D* b : bodies_) {
    b->body_ = nullptr;
    b->registryIndex_ = -1;
  }
  world_->SetContactFilter(nullptr);
  world_->SetContactListener(nullptr);
  world_.reset();
}

Shape2D* PhysicsWorld::ShapeOf(const b2Fixture* fixture) {
  return fixture != nullptr ? reinterpret_cast<Shape2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

uint64_t PhysicsWorld::KeyOf(const Shape2D& a, const Shape2D& b) {
  const uint32_t x = uint32_t(a.InstanceId()), y = uint32_t(b.InstanceId());
  return x < y ? (uint64_t(x) << 32) | y : (uint64_t(y) << 32) | x;
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetIgnorePair(const Shape2D& a, const Shape2D& b, bool ignore) {
  const uint64_t key = KeyOf(a, b);
  if (ignore ? ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) > 0) {
    for (b2Fixture* f : a.fixtures_) f->Refilter();
    for (b2Fixture* f : b.fixtures_) f->Refilter();
  }
}

bool PhysicsWorld::IgnoresPair(const Shape2D& a, const Shape2D& b) const {
  return !ignoredPairs_.empty() && ignoredPairs_.count(KeyOf(a, b)) > 0;
}

void PhysicsWorld::RefilterAll() {
  for (Shape2D* s : shapes_) {
    for (b2Fixture* f : s->fixtures_) f->Refilter();
  }
}

bool PhysicsWorld::PairAllowed(const Shape2D& a, const Shape2D& b) const {
  const int la = a.Object().Layer(), lb = b.Object().Layer();
  if ((layerMasks[size_t(la)] & (1u << lb)) == 0) return false;
  return !IgnoresPair(a, b);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddBody(Body2D& body) {
  if (body.registryIndex_ >= 0) return;
  const Pose2D pose = PoseOf(body.Object().Transform());
  b2BodyDef def;
  def.type = body.type_ == BodyType2D::Dynamic     ? b2_dynamicBody
             : body.type_ == BodyType2D::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
  def.position.Set(pose.position.x, pose.position.y);
  def.angle = pose.angle;
  def.linearVelocity.Set(body.velocity_.x, body.velocity_.y);
  def.angularVelocity = body.angularVelocity_ * DegToRad;
  def.gravityScale = body.gravityScale_;
  def.fixedRotation = (body.constraints_ & FreezeRotation) != 0;
  def.enabled = body.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body_ = world_->CreateBody(&def);
  body.syncedPose_[0] = pose.position.x;
  body.syncedPose_[1] = pose.position.y;
  body.syncedPose_[2] = pose.angle;
  body.registryIndex_ = int(bodies_.size());
  bodies_.push_back(&body);
  ApplyMass(body);
  topologyDirty_ = true;
}

void PhysicsWorld::RemoveBody(Body2D& body) {
  if (body.registryIndex_ < 0) return;
  // Keep what the body was doing, so it resumes when it joins again.
  const b2Vec2 v = body.body_->GetLinearVelocity();
  body.velocity_ = {v.x, v.y};
  body.angularVelocity_ = body.body_->GetAngularVelocity() * RadToDeg;
  for (Shape2D* s : shapes_) {
    if (s->attached_ != &body) continue;
    EndPairsOf(*s);
    DestroyFixtures(*s);
    s->attached_ = nullptr;
    s->shapeDirty_ = true;
    shapesDirty_ = true;
  }
  world_->DestroyBody(body.body_);
  body.body_ = nullptr;
  const int index = body.registryIndex_;
  bodies_[size_t(index)] = bodies_.back();
  bodies_[size_t(index)]->registryIndex_ = index;
  bodies_.pop_back();
  body.registryIndex_ = -1;
  topologyDirty_ = true;
}

void PhysicsWorld::AddShape(Shape2D& shape) {
  if (shape.registryIndex_ >= 0) return;
  shape.registryIndex_ = int(shapes_.size());
  shapes_.push_back(&shape);
  shape.shapeDirty_ = true;
  shapesDirty_ = true;
  shape.attached_ = nullptr;
  topologyDirty_ = true;
}

void PhysicsWorld::RemoveShape(Shape2D& shape) {
  if (shape.registryIndex_ < 0) return;
  EndPairsOf(shape);
  // The end notices may have removed it already.
  if (shape.registryIndex_ < 0) return;
  DestroyFixtures(shape);
  if (shape.ownBody_ != nullptr) {
    world_->DestroyBody(shape.ownBody_);
    shape.ownBody_ = nullptr;
  }
  shape.attached_ = nullptr;
  const int index = shape.registryIndex_;
  shapes_[size_t(index)] = shapes_.back();
  shapes_[size_t(index)]->registryIndex_ = index;
  shapes_.pop_back();
  shape.registryIndex_ = -1;
}

void PhysicsWorld::DestroyFixtures(Shape2D& shape) {
  if (shape.fixtures_.empty()) return;
  b2Body* owner = shape.fixtures_.front()->GetBody();
  for (b2Fixture* f : shape.fixtures_) owner->DestroyFixture(f);
  shape.fixtures_.clear();
  if (shape.attached_ != nullptr && shape.attached_->body_ == owner) ApplyMass(*shape.attached_);
}

void PhysicsWorld::ApplyMass(Body2D& body) {
  b2Body* b = body.body_;
  if (b == nullptr || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData data;
  b->GetMassData(&data);
  // Box2D gives a body without area mass 1 and no inertia; scale what it computed to ours.
  const bool hasArea = std::any_of(shapes_.begin(), shapes_.end(), [&](const Shape2D* s) {
    return s->attached_ == &body && !s->fixtures_.empty() && !s->IsTrigger();
  });
  if (hasArea && data.mass > 0.0f) {
    const float k = body.mass_ / data.mass;
    data.I *= k;
  } else {
    data.I = 0.0f;
  }
  data.mass = body.mass_;
  b->SetMassData(&data);
}

// ---------------------------------------------------------------------------------------------
// Sync

void PhysicsWorld::SyncTopology() {
  if (!topologyDirty_) return;
  topologyDirty_ = false;
  for (Shape2D* s : shapes_) {
    Body2D* found = nullptr;
    for (const Transform* t = &s->Object().Transform(); t != nullptr && found == nullptr; t = t->Parent()) {
      for (Body2D* b : t->Object().GetAll<Body2D>()) {
        if (b->registryIndex_ >= 0) {
          found = b;
          break;
        }
      }
    }
    if (found != s->attached_) {
      DestroyFixtures(*s);
      s->attached_ = found;
      s->shapeDirty_ = true;
      shapesDirty_ = true;
    }
  }
}

void PhysicsWorld::Sync() {
  // Nothing moved, changed layer or changed shape since the last sync: bodies are up to date.
  if (!topologyDirty_ && !shapesDirty_ && Transform::Revision() == syncedRevision_) return;
  SyncTopology();
  for (Body2D* b : bodies_) SyncBody(*b);
  for (size_t i = 0; i < shapes_.size(); ++i) SyncShape(*shapes_[i]);
  shapesDirty_ = false;
  syncedRevision_ = Transform::Revision();
}

void PhysicsWorld::SyncBody(Body2D& body) {
  const Pose2D pose = PoseOf(body.Object().Transform());
  float* p = body.syncedPose_;
  if (p[0] == pose.position.x && p[1] == pose.position.y && p[2] == pose.angle) return;
  p[0] = pose.position.x;
  p[1] = pose.position.y;
  p[2] = pose.angle;
  body.body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
  if (body.type_ != BodyType2D::Static) body.body_->SetAwake(true);
}

void PhysicsWorld::SyncShape(Shape2D& shape) {
  const int layer = shape.Object().Layer();
  if (layer != shape.syncedLayer_) {
    shape.syncedLayer_ = layer;
    for (b2Fixture* f : shape.fixtures_) f->Refilter();
  }
  const Pose2D pose = PoseOf(shape.Object().Transform());
  float key[7];
  bool rebuild = shape.shapeDirty_;
  if (shape.attached_ != nullptr) {
    const Body2D& body = *shape.attached_;
    const Affine2 rel = Compose(InverseRigid({body.syncedPose_[0], body.syncedPose_[1]}, body.syncedPose_[2]),
                                WorldAffine(pose));
    const float k[7] = {rel.a, rel.b, rel.c, rel.d, rel.t.x, rel.t.y, 1.0f};
    std::copy(k, k + 7, key);
    rebuild = rebuild || !std::equal(key, key + 7, shape.syncedPose_);
  } else {
    const float k[7] = {pose.position.x, pose.position.y, pose.angle, pose.scale.x, pose.scale.y, 0.0f, 0.0f};
    std::copy(k, k + 7, key);
    rebuild = rebuild || shape.ownBody_ == nullptr || key[3] != shape.syncedPose_[3] || key[4] != shape.syncedPose_[4] ||
              shape.syncedPose_[6] != 0.0f;
    if (!rebuild && (key[0] != shape.syncedPose_[0] || key[1] != shape.syncedPose_[1] || key[2] != shape.syncedPose_[2])) {
      shape.ownBody_->SetTransform(b2Vec2(key[0], key[1]), key[2]);
    }
  }
  std::copy(key, key + 7, shape.syncedPose_);
  if (rebuild) RebuildFixtures(shape);
}

namespace {

void AddPolygon(std::vector<b2PolygonShape>& out, const std::vector<Vec2>& points) {
  std::vector<Vec2> hull = ConvexHull(points, b2_linearSlop);
  if (hull.size() < 3 || std::abs(SignedArea(hull)) < b2_linearSlop * b2_linearSlop) return;
  // Box2D takes at most 8 vertices: fan larger hulls into pieces.
  const size_t maxCount = b2_maxPolygonVertices;
  for (size_t start = 1; start + 1 < hull.size(); start += maxCount - 2) {
    std::vector<b2Vec2> piece{b2Vec2(hull[0].x, hull[0].y)};
    for (size_t i = start; i < hull.size() && piece.size() < maxCount; ++i) piece.emplace_back(hull[i].x, hull[i].y);
    if (piece.size() < 3) break;
    std::vector<Vec2> check;
    for (const b2Vec2& v : piece) check.emplace_back(v.x, v.y);
    if (std::abs(SignedArea(check)) < b2_linearSlop * b2_linearSlop) continue;
    b2PolygonShape poly;
    poly.Set(piece.data(), int32(piece.size()));
    out.push_back(poly);
  }
}

}  // namespace

void PhysicsWorld::RebuildFixtures(Shape2D& shape) {
  shape.shapeDirty_ = false;
  DestroyFixtures(shape);
  const Pose2D pose = PoseOf(shape.Object().Transform());
  b2Body* target = nullptr;
  Affine2 map;
  if (shape.attached_ != nullptr) {
    if (shape.ownBody_ != nullptr) {
      world_->DestroyBody(shape.ownBody_);
      shape.ownBody_ = nullptr;
    }
    target = shape.attached_->body_;
    const Body2D& body = *shape.attached_;
    map = Compose(InverseRigid({body.syncedPose_[0], body.syncedPose_[1]}, body.syncedPose_[2]), WorldAffine(pose));
  } else {
    if (shape.ownBody_ == nullptr) {
      b2BodyDef def;
      def.type = b2_staticBody;
      shape.ownBody_ = world_->CreateBody(&def);
    }
    shape.ownBody_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    target = shape.ownBody_;
    map.a = pose.scale.x;
    map.d = pose.scale.y;
  }

  Shape2D::Geometry geometry;
  shape.BuildGeometry(geometry);
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  for (const auto& path : geometry.polygons) {
    std::vector<Vec2> mapped;
    mapped.reserve(path.size());
    for (Vec2 p : path) mapped.push_back(map.Apply(p));
    AddPolygon(polygons, mapped);
  }
  for (const auto& c : geometry.circles) {
    const float r = c.radius * map.RadiusScale();
    const Vec2 centre = map.Apply(c.center);
    if (!(r > 0.0f) || !std::isfinite(r) || !IsFinite(centre)) continue;
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = r;
    circles.push_back(circle);
  }
  // Chains become two-sided segments: terrain outlines are solid from either side.
  std::vector<b2EdgeShape> edges;
  for (const auto& chain : geometry.chains) {
    std::vector<b2Vec2> points;
    for (Vec2 p : chain.points) {
      const Vec2 m = map.Apply(p);
      if (!IsFinite(m)) continue;
      const b2Vec2 v(m.x, m.y);
      if (!points.empty() && b2DistanceSquared(points.back(), v) <= b2_linearSlop * b2_linearSlop) continue;
      points.push_back(v);
    }
    const bool loop = chain.loop && points.size() >= 3;
    if (loop && b2DistanceSquared(points.back(), points.front()) <= b2_linearSlop * b2_linearSlop) points.pop_back();
    const size_t segments = points.size() < 2 ? 0 : (loop ? points.size() : points.size() - 1);
    for (size_t i = 0; i < segments; ++i) {
      b2EdgeShape edge;
      edge.SetTwoSided(points[i], points[(i + 1) % points.size()]);
      edges.push_back(edge);
    }
  }

  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = shape.material_.friction;
  def.restitution = shape.material_.bounciness;
  def.isSensor = shape.isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&shape);
  auto add = [&](const b2Shape& s) {
    def.shape = &s;
    shape.fixtures_.push_back(target->CreateFixture(&def));
  };
  for (const auto& s : polygons) add(s);
  for (const auto& s : circles) add(s);
  for (const auto& s : edges) add(s);
  if (shape.attached_ != nullptr) ApplyMass(*shape.attached_);
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Step(float dt) {
  ++stepCount_;
  Sync();
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;

  struct Held {
    Body2D* body;
    b2Vec2 position;
    b2Vec2 velocity;
    bool restoreVelocity;
  };
  std::vector<Held> held;
  for (Body2D* body : bodies_) {
    b2Body* b = body->body_;
    const bool frozen = (body->constraints_ & (FreezePositionX | FreezePositionY)) != 0;
    if (!body->pendingMove_ && !frozen) continue;
    Held h{body, b->GetPosition(), b->GetLinearVelocity(), false};
    if (body->pendingMove_ && body->type_ != BodyType2D::Static && body->simulated_) {
      const Vec2 target = *body->pendingMove_;
      const b2Vec2 delta(target.x - h.position.x, target.y - h.position.y);
      // Box2D caps translation per step; longer moves are made by placement.
      if (delta.Length() > 0.9f * b2_maxTranslation) {
        b->SetTransform(b2Vec2(target.x, target.y), b->GetAngle());
        h.position = b->GetPosition();
      } else {
        b->SetLinearVelocity(b2Vec2(delta.x / dt, delta.y / dt));
        h.restoreVelocity = true;
      }
      b->SetAwake(true);
    } else if (body->pendingMove_ && body->type_ == BodyType2D::Static) {
      b->SetTransform(b2Vec2(body->pendingMove_->x, body->pendingMove_->y), b->GetAngle());
      h.position = b->GetPosition();
    }
    body->pendingMove_.reset();
    b2Vec2 v = b->GetLinearVelocity();
    if ((body->constraints_ & FreezePositionX) != 0) v.x = 0.0f;
    if ((body->constraints_ & FreezePositionY) != 0) v.y = 0.0f;
    b->SetLinearVelocity(v);
    held.push_back(h);
  }

  world_->SetGravity(b2Vec2(gravity.x, gravity.y));
  world_->Step(dt, 8, 3);

  for (const Held& h : held) {
    b2Body* b = h.body->body_;
    if (b == nullptr) continue;
    b2Vec2 pos = b->GetPosition();
    b2Vec2 v = h.restoreVelocity ? h.velocity : b->GetLinearVelocity();
    if ((h.body->constraints_ & FreezePositionX) != 0) {
      pos.x = h.position.x;
      v.x = 0.0f;
    }
    if ((h.body->constraints_ & FreezePositionY) != 0) {
      pos.y = h.position.y;
      v.y = 0.0f;
    }
    if (pos != b->GetPosition()) b->SetTransform(pos, b->GetAngle());
    b->SetLinearVelocity(v);
  }

  WriteBack();
  // The write-back keeps the synced poses equal to the transforms it wrote.
  if (!topologyDirty_ && !shapesDirty_) syncedRevision_ = Transform::Revision();
  std::unordered_map<uint64_t, Notice> current;
  CollectSolidPairs(current);
  CollectTriggerPairs(current);
  beginVelocities_.clear();

  // Set difference against the pairs that touched after the previous step.
  std::vector<Notice> begins, stays, ends;
  for (auto& [key, notice] : current) {
    auto it = touching_.find(key);
    if (it == touching_.end()) {
      Pair pair{notice.a, notice.b, nextSerial_++, notice.trigger, false};
      notice.serial = pair.serial;
      notice.phase = ContactPhase2D::Begin;
      touching_.emplace(key, pair);
      begins.push_back(std::move(notice));
    } else {
      notice.serial = it->second.serial;
      notice.phase = ContactPhase2D::Stay;
      stays.push_back(std::move(notice));
    }
  }
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (current.count(it->first) == 0) {
      Notice n;
      n.key = it->first;
      n.phase = ContactPhase2D::End;
      n.trigger = it->second.trigger;
      n.a = it->second.a;
      n.b = it->second.b;
      const bool owed = it->second.announced;
      it = touching_.erase(it);
      if (!owed) continue;
      if (Shape2D* a = n.a.Get(); a != nullptr && n.b.Get() != nullptr && !n.trigger) FillContact(n, *a, *n.b);
      ends.push_back(std::move(n));
    } else {
      ++it;
    }
  }
  // Deterministic order: pairs in the order they first touched.
  auto bySerial = [](const Notice& x, const Notice& y) { return x.serial < y.serial; };
  std::sort(begins.begin(), begins.end(), bySerial);
  std::sort(stays.begin(), stays.end(), bySerial);
  for (const Notice& n : begins) Deliver(n);
  for (const Notice& n : stays) Deliver(n);
  for (const Notice& n : ends) Deliver(n);
  if (stepCount_ % 64 == 0) PruneHooks();
}

void PhysicsWorld::WriteBack() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Body2D& body = *bodies_[i];
    b2Body* b = body.body_;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    const b2Vec2 p = b->GetPosition();
    const float angle = b->GetAngle();
    if (p.x == body.syncedPose_[0] && p.y == body.syncedPose_[1] && angle == body.syncedPose_[2]) continue;
    Transform& t = body.Object().Transform();
    const Vec3 old = t.Position();
    t.SetPosition(Vec3(p.x, p.y, old.z));
    if (angle != body.syncedPose_[2]) {
      const Vec3 e = t.Euler();
      t.SetEuler(Vec3(e.x, e.y, angle * RadToDeg));
    }
    // Keep what the transform reads back, so rounding is not taken for a move by code.
    const Pose2D now = PoseOf(t);
    body.syncedPose_[0] = now.position.x;
    body.syncedPose_[1] = now.position.y;
    body.syncedPose_[2] = now.angle;
  }
}

}  // namespace engine

namespace engine {

const std::vector<b2Fixture*>& PhysicsWorld::FixturesOf(const Shape2D& shape) { return shape.fixtures_; }

}  // namespace engine

/*
 * Keeps a Box2D world and the scene's transforms in agreement and advances the simulation.
 * Components register and get marked when they change; a step syncs those changes into Box2D,
 * applies requested moves and frozen axes around the solver, writes new poses back and then sends
 * the touch notices. The pose last agreed on by both sides is stored per component, which is how a
 * move by code is told from one by the solver. Components and world refer to each other by raw
 * pointers and list positions, so both ends must change together.
 */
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
    // A fixture without a collider behind it collides with nothing.
    if (a == nullptr || b == nullptr || a->IsTrigger() || b->IsTrigger()) return false;
    return world->PairAllowed(*a, *b);
  }
};

// Begin is reported inside Box2D's collide pass, before the solver changes the velocities:
// the impact speed is taken there.
// Touching solid pairs are kept from here, so pairs that rest and sleep cost nothing per step.
// A pair that starts or stops touching wakes both bodies, even when the contact goes away with
// a collider: both are listed as awake.
struct PhysicsWorld::Listener final : b2ContactListener {
  PhysicsWorld* world = nullptr;
  void BeginContact(b2Contact* contact) override {
    NoteBodies(*contact);
    world->ContactBegan(*contact);
  }
  void EndContact(b2Contact* contact) override {
    NoteBodies(*contact);
    world->ContactEnded(*contact);
  }
  void NoteBodies(b2Contact& contact) {
    for (b2Fixture* f : {contact.GetFixtureA(), contact.GetFixtureB()}) {
      // The static bodies made for colliders without a Body2D carry no user data, so the pointer
      // can be null here.
      if (auto* body = reinterpret_cast<Body2D*>(f->GetBody()->GetUserData().pointer)) world->NoteAwake(*body);
    }
  }
};

// Components registered with the previous world are detached by its destructor and have to be
// added again to take part in the new one.
void PhysicsWorld::Create() {
  DestroyCurrent();
  current_ = new PhysicsWorld();
}

void PhysicsWorld::DestroyCurrent() {
  delete current_;
  current_ = nullptr;
}

PhysicsWorld::PhysicsWorld() {
  // With every bit set, each layer collides with each other layer until a mask is changed.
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
    s->attachedIndex_ = -1;
    s->pairKeys_.clear();
    s->registryIndex_ = -1;
    s->Object().Transform().RemoveWatch();
  }
  for (Body2D* b : bodies_) {
    b->body_ = nullptr;
    b->attachedShapes_.clear();
    b->registryIndex_ = -1;
    b->awakeSlot_ = -1;
    b->heldSlot_ = -1;
    b->Object().Transform().RemoveWatch();
  }
  // Box2D holds plain pointers to the filter and the listener. They are unset first so that
  // tearing down the world cannot call into either.
  world_->SetContactFilter(nullptr);
  world_->SetContactListener(nullptr);
  world_.reset();
}

// Runs the casts once per concrete type and remembers the answer. The sync loops can then use a
// cheap static_cast on the components they walk.
PhysicsWorld::PartKind PhysicsWorld::KindOf(const Component& component) {
  // One type has one type_info object; should a type have two, it is only looked up twice.
  const std::type_info* type = &typeid(component);
  if (auto it = partKinds_.find(type); it != partKinds_.end()) return it->second;
  const PartKind kind = dynamic_cast<const Body2D*>(&component) != nullptr    ? PartKind::Body
                        : dynamic_cast<const Shape2D*>(&component) != nullptr ? PartKind::Shape
                                                                               : PartKind::None;
  partKinds_.emplace(type, kind);
  return kind;
}

// The lower id goes into the upper half, so the order of the arguments does not matter: ids 5 and
// 3 give 3 * 2^32 + 5 either way. Distinct keys depend on ids that differ in their low 32 bits.
uint64_t PhysicsWorld::KeyOf(const Shape2D& a, const Shape2D& b) {
  const uint32_t x = uint32_t(a.InstanceId()), y = uint32_t(b.InstanceId());
  return x < y ? (uint64_t(x) << 32) | y : (uint64_t(y) << 32) | x;
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetIgnorePair(const Shape2D& a, const Shape2D& b, bool ignore) {
  const uint64_t key = KeyOf(a, b);
  // Both calls report whether the set really changed, so repeating a setting costs no refiltering.
  if (ignore ? ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) > 0) {
    // Box2D keeps its verdict on an existing contact until it is told to ask the filter again.
    // Without this, colliders already in contact would go on as before.
    for (b2Fixture* f : a.fixtures_) f->Refilter();
    for (b2Fixture* f : b.fixtures_) f->Refilter();
  }
}

bool PhysicsWorld::IgnoresPair(const Shape2D& a, const Shape2D& b) const {
  return !ignoredPairs_.empty() && ignoredPairs_.count(KeyOf(a, b)) > 0;
}

// For changes that affect many pairs at once, such as new layer masks: existing contacts are not
// judged again by themselves.
void PhysicsWorld::RefilterAll() {
  for (Shape2D* s : shapes_) {
    for (b2Fixture* f : s->fixtures_) f->Refilter();
  }
}

bool PhysicsWorld::PairAllowed(const Shape2D& a, const Shape2D& b) const {
  const int la = a.Object().Layer(), lb = b.Object().Layer();
  // Only a's mask is read, so the masks must be symmetric for the answer not to depend on the
  // order of the pair. Layers must lie in 0 to 31; layer 3 for b tests the bit with value 8.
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
  // RemoveBody stores the velocities in the component, so a body that joins again carries on with
  // them.
  def.linearVelocity.Set(body.velocity_.x, body.velocity_.y);
  // The component counts in degrees per second and Box2D in radians, so 180 becomes about 3.14.
  def.angularVelocity = body.angularVelocity_ * DegToRad;
  def.gravityScale = body.gravityScale_;
  def.fixedRotation = (body.constraints_ & FreezeRotation) != 0;
  def.enabled = body.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body_ = world_->CreateBody(&def);
  // This is the pose Box2D just received, so the next SyncBody finds no difference and leaves the
  // body alone.
  body.syncedPose_[0] = pose.position.x;
  body.syncedPose_[1] = pose.position.y;
  body.syncedPose_[2] = pose.angle;
  body.registryIndex_ = int(bodies_.size());
  bodies_.push_back(&body);
  body.Object().Transform().AddWatch();
  ApplyMass(body);
  NoteAwake(body);  // bodies start awake
  // Step handles moves and frozen axes for the bodies in held_ alone, so a request made before
  // registration has to be listed here.
  if (body.pendingMove_ || (body.constraints_ & (FreezePositionX | FreezePositionY)) != 0) NoteHeld(body);
  // Colliders are not attached yet. SyncTopology does it at the next sync and considers registered
  // bodies only, which is why this comes after the registration.
  MarkTopologyDirtyBelow(body);
}

void PhysicsWorld::RemoveBody(Body2D& body) {
  if (body.registryIndex_ < 0) return;
  // Keep what the body was doing, so it resumes when it joins again.
  const b2Vec2 v = body.body_->GetLinearVelocity();
  body.velocity_ = {v.x, v.y};
  body.angularVelocity_ = body.body_->GetAngularVelocity() * RadToDeg;
  // A copy, because SetAttached edits attachedShapes_ and the end handlers may change it as well.
  const std::vector<Shape2D*> attached = body.attachedShapes_;
  for (Shape2D* s : attached) {
    if (s->attached_ != &body) continue;  // an end notice moved it meanwhile
    EndPairsOf(*s);
    if (s->attached_ != &body) continue;
    // Destroying the body would free its fixtures too and leave fixtures_ pointing at freed
    // memory, so they go first.
    DestroyFixtures(*s);
    SetAttached(*s, nullptr);
    // The next sync then finds a body further up for this collider or gives it a static one of its
    // own.
    MarkShapeDirty(*s);
    MarkTopologyDirty(*s);
  }
  if (body.registryIndex_ < 0) return;  // removed by an end notice
  world_->DestroyBody(body.body_);
  body.body_ = nullptr;
  // Comes after the destruction, because contacts that end there reach the listener, which can put
  // this body on the awake list again.
  UnlistBody(body);
  const int index = body.registryIndex_;
  // The last body fills the gap: with four bodies, removing index 1 moves the one at 3 there. Its
  // new number can break the registry order of awake_, hence the flag. This also works when the
  // removed body is itself the last, since its index becomes -1 only afterwards.
  bodies_[size_t(index)] = bodies_.back();
  bodies_[size_t(index)]->registryIndex_ = index;
  if (bodies_[size_t(index)]->awakeSlot_ >= 0) awakeUnsorted_ = true;
  bodies_.pop_back();
  body.registryIndex_ = -1;
  body.Object().Transform().RemoveWatch();
}

void PhysicsWorld::NoteAwake(Body2D& body) {
  if (body.registryIndex_ >= 0 && body.awakeSlot_ < 0) ListAwake(body);
}

// The caller must know that the body is registered and not yet listed, because a second entry
// would leave the first without a valid slot.
void PhysicsWorld::ListAwake(Body2D& body) {
  // Order is kept lazily: an entry that breaks it sets the flag, and FindWoken sorts once for all
  // of them.
  if (!awake_.empty() && awake_.back()->registryIndex_ > body.registryIndex_) awakeUnsorted_ = true;
  body.awakeSlot_ = int(awake_.size());
  awake_.push_back(&body);
}

void PhysicsWorld::NoteHeld(Body2D& body) {
  // The slot doubles as a membership mark, so repeated requests in one frame list the body once.
  if (body.registryIndex_ < 0 || body.heldSlot_ >= 0) return;
  body.heldSlot_ = int(held_.size());
  held_.push_back(&body);
}

void PhysicsWorld::UnlistBody(Body2D& body) {
  if (const int slot = body.awakeSlot_; slot >= 0) {
    // The last entry moves into the freed slot and learns its new position. If the body is the
    // last entry, it is written over itself and then dropped.
    awake_[size_t(slot)] = awake_.back();
    awake_[size_t(slot)]->awakeSlot_ = slot;
    awake_.pop_back();
    // Unless the tail was removed, an entry from the end now stands further forward, so the order
    // can no longer be relied on.
    if (size_t(slot) < awake_.size()) awakeUnsorted_ = true;
    body.awakeSlot_ = -1;
  }
  if (const int slot = body.heldSlot_; slot >= 0) {
    held_[size_t(slot)] = held_.back();
    held_[size_t(slot)]->heldSlot_ = slot;
    held_.pop_back();
    body.heldSlot_ = -1;
  }
}

void PhysicsWorld::AddShape(Shape2D& shape) {
  if (shape.registryIndex_ >= 0) return;
  shape.registryIndex_ = int(shapes_.size());
  shapes_.push_back(&shape);
  if (shape.isTrigger_) triggers_.push_back(&shape);
  shape.Object().Transform().AddWatch();
  shape.attached_ = nullptr;
  // No layer has the number -1, so the first SyncShape takes over the real one.
  shape.syncedLayer_ = -1;
  // No fixtures are built here. The next sync first picks the body and then builds them, so adding
  // many colliders before a step builds each in its final place.
  MarkShapeDirty(shape);
  MarkTopologyDirty(shape);
}

void PhysicsWorld::RemoveShape(Shape2D& shape) {
  if (shape.registryIndex_ < 0) return;
  // The notices go out while fixtures and body still exist, so handlers can look at them. The
  // contact ends that the destruction below causes then find no pair and are ignored.
  EndPairsOf(shape);
  // The end notices may have removed it already.
  if (shape.registryIndex_ < 0) return;
  DestroyFixtures(shape);
  if (shape.ownBody_ != nullptr) {
    world_->DestroyBody(shape.ownBody_);
    shape.ownBody_ = nullptr;
  }
  SetAttached(shape, nullptr);
  const int index = shape.registryIndex_;
  shapes_[size_t(index)] = shapes_.back();
  shapes_[size_t(index)]->registryIndex_ = index;
  shapes_.pop_back();
  std::erase(triggers_, &shape);
  shape.registryIndex_ = -1;
  shape.Object().Transform().RemoveWatch();
}

// Keeps the collider's pointer and index and the body's list in agreement. Leaving moves the last
// entry into the gap, so the list has no lasting order. Fixtures are not touched: they belong to
// the old body, and callers destroy them beforehand.
void PhysicsWorld::SetAttached(Shape2D& shape, Body2D* body) {
  if (Body2D* old = shape.attached_; old != nullptr && shape.attachedIndex_ >= 0) {
    auto& list = old->attachedShapes_;
    const size_t i = size_t(shape.attachedIndex_);
    if (i < list.size() && list[i] == &shape) {
      list[i] = list.back();
      list[i]->attachedIndex_ = int(i);
      list.pop_back();
    }
  }
  shape.attached_ = body;
  shape.attachedIndex_ = -1;
  if (body != nullptr) {
    shape.attachedIndex_ = int(body->attachedShapes_.size());
    body->attachedShapes_.push_back(&shape);
  }
}

// Held by Ref, so a collider destroyed before the next sync is passed over. A duplicate does no
// harm, as the second look finds the body already set.
void PhysicsWorld::MarkTopologyDirty(Shape2D& shape) { topologyDirty_.emplace_back(shape); }

void PhysicsWorld::MarkTopologyDirtyBelow(Body2D& body) {
  // Colliders below the body may move with it now, and those moving with it may not.
  MarkShapesIn(body.Object());
  for (Shape2D* s : body.attachedShapes_) MarkTopologyDirty(*s);
}

void PhysicsWorld::MarkShapesIn(const SceneObject& object) {
  // Depth first, the object before its children, inactive ones included.
  for (const auto& c : object.Components()) {
    if (KindOf(*c) != PartKind::Shape) continue;
    if (auto* s = static_cast<Shape2D*>(c.get()); s->registryIndex_ >= 0) MarkTopologyDirty(*s);
  }
  const Transform& t = object.Transform();
  for (int i = 0; i < t.ChildCount(); ++i) MarkShapesIn(t.Child(i)->Object());
}

// The list says where to look and the flag whether work is left: a collider already rebuilt
// because its transform moved has the flag cleared, and its list entry is skipped.
void PhysicsWorld::MarkShapeDirty(Shape2D& shape) {
  shape.shapeDirty_ = true;
  shapesDirty_.emplace_back(shape);
}

void PhysicsWorld::DestroyFixtures(Shape2D& shape) {
  if (shape.fixtures_.empty()) return;
  // A collider's fixtures all sit on one body, so the first names the owner for the rest.
  b2Body* owner = shape.fixtures_.front()->GetBody();
  for (b2Fixture* f : shape.fixtures_) owner->DestroyFixture(f);
  shape.fixtures_.clear();
  // Box2D derives the mass again from the fixtures that remain, which would replace the
  // component's mass.
  if (shape.attached_ != nullptr && shape.attached_->body_ == owner) ApplyMass(*shape.attached_);
}

// Makes the body weigh mass_ however large its colliders are. It must run after each change of
// fixtures, because Box2D then computes the mass anew from area and density.
void PhysicsWorld::ApplyMass(Body2D& body) {
  b2Body* b = body.body_;
  if (b == nullptr || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData data;
  b->GetMassData(&data);
  // Box2D gives a body without area mass 1 and no inertia; scale what it computed to ours.
  const bool hasArea = std::any_of(body.attachedShapes_.begin(), body.attachedShapes_.end(),
                                   [](const Shape2D* s) { return !s->fixtures_.empty() && !s->IsTrigger(); });
  if (hasArea && data.mass > 0.0f) {
    // Fixtures have density 1, so area 4 gives mass 4, and a wanted mass of 2 makes k 0.5. The
    // inertia is about the body's origin and includes a mass term, so it must shrink by the same
    // factor as the mass to stay consistent.
    const float k = body.mass_ / data.mass;
    data.I *= k;
  } else {
    // Without inertia torques do not turn the body, which suits one that has just triggers or no
    // fixtures at all.
    data.I = 0.0f;
  }
  data.mass = body.mass_;
  b->SetMassData(&data);
}

// ---------------------------------------------------------------------------------------------
// Sync

void PhysicsWorld::SyncTopology() {
  if (topologyDirty_.empty()) return;
  const std::vector<Ref<Shape2D>> dirty = std::move(topologyDirty_);
  topologyDirty_.clear();
  for (const Ref<Shape2D>& ref : dirty) {
    Shape2D* s = ref.Get();
    if (s == nullptr || s->registryIndex_ < 0) continue;
    Body2D* found = nullptr;
    // The nearest registered body wins, starting at the collider's own object. One that is not
    // registered is passed over, so its colliders go to the next body above or to none.
    for (const Transform* t = &s->Object().Transform(); t != nullptr && found == nullptr; t = t->Parent()) {
      for (const auto& c : t->Object().Components()) {
        if (KindOf(*c) != PartKind::Body) continue;
        if (auto* b = static_cast<Body2D*>(c.get()); b->registryIndex_ >= 0) {
          found = b;
          break;
        }
      }
    }
    if (found != s->attached_) {
      // Must come before SetAttached: DestroyFixtures corrects the mass of the body named by
      // attached_, which has to be the old one still.
      DestroyFixtures(*s);
      SetAttached(*s, found);
      MarkShapeDirty(*s);
    }
  }
}

void PhysicsWorld::SyncChanges() {
  // Only what moved, changed layer or changed shape since the last sync is looked at.
  syncedRevision_ = Transform::Revision();
  SyncTopology();
  moved_.clear();
  Transform::TakeMoved(moved_);
  // Bodies go first, since SyncShape places a collider relative to the syncedPose_ of its body and
  // would otherwise use the old pose.
  for (Transform* t : moved_) {
    for (const auto& c : t->Object().Components()) {
      if (KindOf(*c) != PartKind::Body) continue;
      if (auto* b = static_cast<Body2D*>(c.get()); b->registryIndex_ >= 0) SyncBody(*b);
    }
  }
  for (Transform* t : moved_) {
    for (const auto& c : t->Object().Components()) {
      if (KindOf(*c) != PartKind::Shape) continue;
      if (auto* s = static_cast<Shape2D*>(c.get()); s->registryIndex_ >= 0) SyncShape(*s);
    }
  }
  moved_.clear();
  if (!shapesDirty_.empty()) {
    // The list is taken out before the walk, so marks made during it would land in the emptied
    // list and wait for the next sync.
    const std::vector<Ref<Shape2D>> dirty = std::move(shapesDirty_);
    shapesDirty_.clear();
    for (const Ref<Shape2D>& ref : dirty) {
      if (Shape2D* s = ref.Get(); s != nullptr && s->registryIndex_ >= 0 && s->shapeDirty_) SyncShape(*s);
    }
  }
}

void PhysicsWorld::SyncBody(Body2D& body) {
  const Pose2D pose = PoseOf(body.Object().Transform());
  float* p = body.syncedPose_;
  // An exact comparison is enough, because WriteBack stores the pose as the transform reads it
  // back. A result of the solver therefore does not return here as a move by code.
  if (p[0] == pose.position.x && p[1] == pose.position.y && p[2] == pose.angle) return;
  p[0] = pose.position.x;
  p[1] = pose.position.y;
  p[2] = pose.angle;
  body.body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
  // Moving a sleeping body does not wake it, and it could hang in the air at its new place. Static
  // bodies take no part in sleeping.
  if (body.type_ != BodyType2D::Static) {
    body.body_->SetAwake(true);
    NoteAwake(body);
  }
}

// Decides between three outcomes: nothing to do, moving the collider's own static body, or
// building new fixtures. The last is the costly one, so it is kept for changes that the existing
// fixtures cannot express.
void PhysicsWorld::SyncShape(Shape2D& shape) {
  const int layer = shape.Object().Layer();
  if (layer != shape.syncedLayer_) {
    shape.syncedLayer_ = layer;
    for (b2Fixture* f : shape.fixtures_) {
      b2Filter data = f->GetFilterData();
      data.groupIndex = int16(layer);
      f->SetFilterData(data);  // refilters its contacts
    }
  }
  const Pose2D pose = PoseOf(shape.Object().Transform());
  // The last entry tells the two layouts apart: 1 for a placement relative to a body, 0 for a
  // world pose with scale. Going from one to the other therefore always counts as a change and
  // forces a rebuild.
  float key[7];
  bool rebuild = shape.shapeDirty_;
  if (shape.attached_ != nullptr) {
    const Body2D& body = *shape.attached_;
    const Affine2 rel = Compose(InverseRigid({body.syncedPose_[0], body.syncedPose_[1]}, body.syncedPose_[2]),
                                WorldAffine(pose));
    const float k[7] = {rel.a, rel.b, rel.c, rel.d, rel.t.x, rel.t.y, 1.0f};
    std::copy(k, k + 7, key);
    // The placement relative to the body is derived again from two world poses, so a turning
    // body gives a slightly different one each step: only a real change rebuilds the fixtures.
    auto near = [](float x, float y) { return std::abs(x - y) <= 1e-5f * std::max(1.0f, std::max(std::abs(x), std::abs(y))); };
    // The tolerance grows with the values: at 100 a difference of 0.001 still passes, while below
    // 1 the limit is 0.00001.
    rebuild = rebuild || !std::equal(key, key + 7, shape.syncedPose_, near);
    // The placement that the fixtures were built with is kept. Differences are thus measured from
    // the last rebuild, and a slow drift cannot slip through in small steps.
    if (!rebuild) std::copy(shape.syncedPose_, shape.syncedPose_ + 7, key);
  } else {
    const float k[7] = {pose.position.x, pose.position.y, pose.angle, pose.scale.x, pose.scale.y, 0.0f, 0.0f};
    std::copy(k, k + 7, key);
    // Scale is baked into the vertices and radii, so a new scale needs new fixtures. Position and
    // angle belong to the static body and just move it.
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

// Adds the convex hull of the points, so a dent in the outline gets filled. Outlines with fewer
// than three hull points or hardly any area add nothing.
void AddPolygon(std::vector<b2PolygonShape>& out, const std::vector<Vec2>& points) {
  std::vector<Vec2> hull = ConvexHull(points, b2_linearSlop);
  if (hull.size() < 3 || std::abs(SignedArea(hull)) < b2_linearSlop * b2_linearSlop) return;
  // Box2D takes at most 8 vertices: fan larger hulls into pieces.
  const size_t maxCount = b2_maxPolygonVertices;
  // Each piece starts with hull point 0 and shares one more with its neighbour, so no gap opens.
  // With the limit of 8, a hull of 12 gives the pieces 0, 1 to 7 and 0, 7 to 11.
  for (size_t start = 1; start + 1 < hull.size(); start += maxCount - 2) {
    b2Vec2 piece[b2_maxPolygonVertices];
    size_t count = 0;
    piece[count++].Set(hull[0].x, hull[0].y);
    for (size_t i = start; i < hull.size() && count < maxCount; ++i) piece[count++].Set(hull[i].x, hull[i].y);
    if (count < 3) break;
    // The signed area of the piece, summed as SignedArea sums it.
    float area = 0.0f;
    for (size_t i = 0; i < count; ++i) {
      const b2Vec2 a = piece[i], b = piece[(i + 1) % count];
      area += a.x * b.y - b.x * a.y;
    }
    // A Box2D polygon needs a real area, so slivers of the fan are left out.
    if (std::abs(area * 0.5f) < b2_linearSlop * b2_linearSlop) continue;
    b2PolygonShape poly;
    poly.Set(piece, int32(count));
    out.push_back(poly);
  }
}

}  // namespace

// Replaces the collider's fixtures with new ones made from its geometry, placement and scale baked
// in. Callers update syncedPose_ of body and collider first, since the placement on a body is
// computed from the body's stored pose.
void PhysicsWorld::RebuildFixtures(Shape2D& shape) {
  shape.shapeDirty_ = false;
  // Trigger state is part of a fixture, so a change of it leads here, and this is where triggers_
  // catches up.
  if (std::find(triggers_.begin(), triggers_.end(), &shape) != triggers_.end()) {
    if (!shape.isTrigger_) std::erase(triggers_, &shape);
  } else if (shape.isTrigger_) {
    triggers_.push_back(&shape);
  }
  DestroyFixtures(shape);
  const Pose2D pose = PoseOf(shape.Object().Transform());
  b2Body* target = nullptr;
  Affine2 map;
  if (shape.attached_ != nullptr) {
    // A collider that stood alone before had a static body. DestroyFixtures has already emptied
    // it, so no pointer in fixtures_ depends on it any more.
    if (shape.ownBody_ != nullptr) {
      world_->DestroyBody(shape.ownBody_);
      shape.ownBody_ = nullptr;
    }
    target = shape.attached_->body_;
    const Body2D& body = *shape.attached_;
    // Leads from the collider's own space through the world into the body's space. For a body at
    // (10, 0) and a collider at (12, 0), both unturned and unscaled, the collider's origin lands
    // at (2, 0).
    map = Compose(InverseRigid({body.syncedPose_[0], body.syncedPose_[1]}, body.syncedPose_[2]), WorldAffine(pose));
  } else {
    if (shape.ownBody_ == nullptr) {
      b2BodyDef def;
      def.type = b2_staticBody;
      shape.ownBody_ = world_->CreateBody(&def);
    }
    shape.ownBody_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    target = shape.ownBody_;
    // Position and angle already sit in the static body, so the map carries just the scale. Adding
    // them here too would apply them twice.
    map.a = pose.scale.x;
    map.d = pose.scale.y;
  }

  Shape2D::Geometry geometry;
  shape.BuildGeometry(geometry);
  // Scratch kept between rebuilds: a room's colliders are built in one go.
  std::vector<b2PolygonShape>& polygons = scratchPolygons_;
  std::vector<b2CircleShape>& circles = scratchCircles_;
  std::vector<b2EdgeShape>& edges = scratchEdges_;
  std::vector<Vec2>& mapped = scratchMapped_;
  polygons.clear();
  circles.clear();
  edges.clear();
  for (const auto& path : geometry.polygons) {
    mapped.clear();
    for (Vec2 p : path) mapped.push_back(map.Apply(p));
    AddPolygon(polygons, mapped);
  }
  for (const auto& c : geometry.circles) {
    const float r = c.radius * map.RadiusScale();
    const Vec2 centre = map.Apply(c.center);
    // Written as a negated comparison so that a radius that is not a number fails as well.
    if (!(r > 0.0f) || !std::isfinite(r) || !IsFinite(centre)) continue;
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = r;
    circles.push_back(circle);
  }
  // Chains become two-sided segments: terrain outlines are solid from either side.
  for (const auto& chain : geometry.chains) {
    std::vector<b2Vec2>& points = scratchChain_;
    points.clear();
    for (Vec2 p : chain.points) {
      const Vec2 m = map.Apply(p);
      if (!IsFinite(m)) continue;
      const b2Vec2 v(m.x, m.y);
      // Points closer together than Box2D's slop are merged, as a segment that short has no usable
      // direction.
      if (!points.empty() && b2DistanceSquared(points.back(), v) <= b2_linearSlop * b2_linearSlop) continue;
      points.push_back(v);
    }
    const bool loop = chain.loop && points.size() >= 3;
    // An outline that repeats its first point at the end would otherwise get a closing segment of
    // next to no length.
    if (loop && b2DistanceSquared(points.back(), points.front()) <= b2_linearSlop * b2_linearSlop) points.pop_back();
    // Four points give four segments when closed and three when open. Fewer than two points give
    // none.
    const size_t segments = points.size() < 2 ? 0 : (loop ? points.size() : points.size() - 1);
    for (size_t i = 0; i < segments; ++i) {
      b2EdgeShape edge;
      edge.SetTwoSided(points[i], points[(i + 1) % points.size()]);
      edges.push_back(edge);
    }
  }

  // Density 1 makes Box2D's mass equal to the area, which ApplyMass then scales to the wanted
  // mass.
  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = shape.material_.friction;
  def.restitution = shape.material_.bounciness;
  def.isSensor = shape.isTrigger_;
  // Our contact filter decides pairs, so Box2D's group is free: it carries the object's layer for
  // the queries that filter fixtures without reaching the collider.
  def.filter.groupIndex = int16(shape.Object().Layer());
  def.userData.pointer = reinterpret_cast<uintptr_t>(&shape);
  // CreateFixture clones the shape it is given, so the scratch lists and the shared def can be
  // used again right away.
  auto add = [&](const b2Shape& s) {
    def.shape = &s;
    shape.fixtures_.push_back(target->CreateFixture(&def));
  };
  for (const auto& s : polygons) add(s);
  for (const auto& s : circles) add(s);
  for (const auto& s : edges) add(s);
  // Once for all fixtures, as each one created made Box2D compute the mass anew.
  if (shape.attached_ != nullptr) ApplyMass(*shape.attached_);
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Step(float dt) {
  ++stepCount_;
  Sync();
  // A paused or invalid step still brings changes made by code into Box2D, but moves and notices
  // wait for the next real step.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;

  // What has to be put back after the solver: the position for frozen axes, and the velocity a
  // body had before a move was made through its velocity.
  struct Held {
    Body2D* body;
    b2Vec2 position;
    b2Vec2 velocity;
    bool restoreVelocity;
  };
  std::vector<Held> held;
  // In registry order, as a walk over every body would take them.
  const auto byRegistry = [](const Body2D* x, const Body2D* y) { return x->registryIndex_ < y->registryIndex_; };
  if (!std::is_sorted(held_.begin(), held_.end(), byRegistry)) {
    std::sort(held_.begin(), held_.end(), byRegistry);
    // The sort moved entries, so each body has to learn its new slot or UnlistBody would remove
    // the wrong one.
    for (size_t i = 0; i < held_.size(); ++i) held_[i]->heldSlot_ = int(i);
  }
  for (Body2D* body : held_) {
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
        // The velocity that covers the distance in this one step: 0.1 units in 0.02 seconds needs
        // 5 per second. The body travels there through the solver and meets contacts on the way,
        // which a placement would jump over.
        b->SetLinearVelocity(b2Vec2(delta.x / dt, delta.y / dt));
        h.restoreVelocity = true;
      }
      b->SetAwake(true);
    } else if (body->pendingMove_ && body->type_ == BodyType2D::Static) {
      // Static bodies do not move by velocity, so they are placed directly.
      b->SetTransform(b2Vec2(body->pendingMove_->x, body->pendingMove_->y), b->GetAngle());
      h.position = b->GetPosition();
    }
    body->pendingMove_.reset();
    b2Vec2 v = b->GetLinearVelocity();
    // Zeroed before the solver so that a frozen body does not push others along that axis.
    // Contacts can still shove it during the step, which is why position and velocity are set
    // again afterwards.
    if ((body->constraints_ & FreezePositionX) != 0) v.x = 0.0f;
    if ((body->constraints_ & FreezePositionY) != 0) v.y = 0.0f;
    b->SetLinearVelocity(v);
    held.push_back(h);
  }

  world_->SetGravity(b2Vec2(gravity.x, gravity.y));
  // The listener fills touching_, begun_, emptied_ and awake_ during this call. Components hear
  // nothing yet, because Box2D is locked while it steps and a handler could not create or destroy
  // bodies.
  world_->Step(dt, 8, 3);

  for (const Held& h : held) {
    b2Body* b = h.body->body_;
    if (b == nullptr) continue;
    b2Vec2 pos = b->GetPosition();
    // A body moved through its velocity gets its former one back, or it would fly on after
    // reaching the target.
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
    // WriteBack looks at listed bodies only, so a position corrected here would not reach the
    // transform otherwise.
    NoteAwake(*h.body);
  }
  // Bodies neither frozen nor moved leave the list; a move asked for meanwhile keeps them.
  size_t keepHeld = 0;
  for (Body2D* body : held_) {
    if (body->pendingMove_ || (body->constraints_ & (FreezePositionX | FreezePositionY)) != 0) {
      body->heldSlot_ = int(keepHeld);
      held_[keepHeld++] = body;
    } else {
      body->heldSlot_ = -1;
    }
  }
  held_.resize(keepHeld);

  // The awake list must be complete before WriteBack reads it, and transforms are written before
  // the first handler runs, so handlers see the scene as it is after the step.
  FindWoken();
  WriteBack();
  FindTriggerPairs();

  // Ends: solid pairs left without a touching contact, trigger pairs the sensor pass missed.
  std::vector<Keyed>& ends = scratchEnds_;
  ends.clear();
  for (uint64_t key : emptied_) {
    // A contact may have come back after the pair was noted, or the pair may have been erased
    // since, so its present state decides.
    auto it = touching_.find(key);
    if (it != touching_.end() && !it->second.trigger && it->second.contacts.empty()) {
      ends.push_back({key, it->second.serial});
    }
  }
  emptied_.clear();
  if (triggerPairs_ > 0) {
    for (auto& [key, pair] : touching_) {
      if (pair.trigger && pair.seenStep != uint32_t(stepCount_)) ends.push_back({key, pair.serial});
    }
  }
  std::sort(ends.begin(), ends.end(), [](const Keyed& x, const Keyed& y) { return x.serial < y.serial; });
  // Entries with the same key also have the same serial here and stand side by side after the
  // sort, so unique catches each duplicate.
  ends.erase(std::unique(ends.begin(), ends.end(), [](const Keyed& x, const Keyed& y) { return x.key == y.key; }),
             ends.end());
  // Begins, then stays, then ends, each in the order the pairs first touched.
  std::vector<Keyed> begins = std::move(begun_);
  begun_.clear();
  std::vector<Notice> endNotices;
  endNotices.reserve(ends.size());
  for (const Keyed& k : ends) {
    Notice n;
    // Built while the pair still exists, and delivered last. A pair that began and ended within
    // this step was not announced yet, so it gives no end notice, and with its entry erased no
    // begin notice either.
    if (MakeNotice(k.key, ContactPhase2D::End, n)) endNotices.push_back(std::move(n));
    ErasePair(k.key);
  }
  if (!begins.empty() || !ends.empty()) stayListStale_ = true;
  // The list is kept from step to step and made again only when pairs, handlers or hooks have
  // changed. Scenes at rest thus do not walk their pairs each time.
  if (stayListStale_ || stayStepsRevision_ != SceneObject::StepsRevision() || stayHooksRevision_ != hooksRevision_) {
    // Pairs begun now get their first stay next step: look again then.
    stayListStale_ = !begins.empty();
    stayStepsRevision_ = SceneObject::StepsRevision();
    stayHooksRevision_ = hooksRevision_;
    std::erase_if(order_, [this](const Keyed& k) {
      auto it = touching_.find(k.key);
      return it == touching_.end() || it->second.serial != k.serial;
    });
    stayList_.clear();
    for (const Keyed& k : order_) {
      // The lookup cannot miss, because the entries without a living pair were just removed from
      // order_.
      const Pair& pair = touching_.find(k.key)->second;
      if (!pair.fresh && WantsStay(pair)) stayList_.push_back(k);
    }
  }
  // Snapshots: handlers may end pairs and begin none (new pairs wait for the next step).
  std::vector<Keyed>& stays = scratchStays_;
  stays = stayList_;
  // Cleared after the stay list was made: a pair that begins in step 10 gets its begin notice
  // there and its first stay in step 11.
  for (const Keyed& k : begins) {
    if (auto it = touching_.find(k.key); it != touching_.end() && it->second.serial == k.serial) it->second.fresh = false;
  }
  for (const Keyed& k : begins) {
    Notice n;
    // Built right before delivery, so a pair ended by an earlier handler is dropped. The serial
    // check also rejects a newer pair under the same key.
    if (MakeNotice(k.key, ContactPhase2D::Begin, n) && n.serial == k.serial) Deliver(n);
  }
  for (const Keyed& k : stays) {
    Notice n;
    if (MakeNotice(k.key, ContactPhase2D::Stay, n) && n.serial == k.serial) Deliver(n);
  }
  for (const Notice& n : endNotices) Deliver(n);
  if (stepCount_ % 64 == 0) PruneHooks();
}

void PhysicsWorld::FindWoken() {
  if (world_->GetAllowSleeping() != sleepingAllowed_) {
    sleepingAllowed_ = world_->GetAllowSleeping();
    // Turning sleep off wakes all bodies without any contact event, so they have to be listed
    // directly.
    if (!sleepingAllowed_) {
      for (Body2D* b : bodies_) NoteAwake(*b);
    }
  }
  // Box2D wakes whole groups of touching bodies when one of them wakes: each listed body that
  // is awake brings in the awake bodies it has contacts with (the list grows as it is walked).
  for (size_t i = 0; i < awake_.size(); ++i) {
    const b2Body* b = awake_[i]->body_;
    if (!b->IsAwake()) continue;
    for (const b2ContactEdge* e = b->GetContactList(); e != nullptr; e = e->next) {
      b2Body* other = e->other;
      if (!other->IsAwake()) continue;
      if (auto* found = reinterpret_cast<Body2D*>(other->GetUserData().pointer); found != nullptr && found->awakeSlot_ < 0) {
        ListAwake(*found);
      }
    }
  }
  if (awakeUnsorted_) {
    awakeUnsorted_ = false;
    std::sort(awake_.begin(), awake_.end(),
              [](const Body2D* x, const Body2D* y) { return x->registryIndex_ < y->registryIndex_; });
    for (size_t i = 0; i < awake_.size(); ++i) awake_[i]->awakeSlot_ = int(i);
  }
}

void PhysicsWorld::WriteBack() {
  // What the step computed is not a move by code: the bodies already stand there. Only listed
  // bodies can have moved; those that fell asleep, stopped simulating or turned static leave.
  const Transform::QuietScope quiet;
  size_t keep = 0;
  for (size_t i = 0; i < awake_.size(); ++i) {
    Body2D& body = *awake_[i];
    b2Body* b = body.body_;
    if (b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) {
      body.awakeSlot_ = -1;
      continue;
    }
    body.awakeSlot_ = int(keep);
    // keep never runs ahead of i, so only entries already read are overwritten. The order of those
    // that stay is unchanged and needs no new sort.
    awake_[keep++] = &body;
    const b2Vec2 p = b->GetPosition();
    const float angle = b->GetAngle();
    if (p.x == body.syncedPose_[0] && p.y == body.syncedPose_[1] && angle == body.syncedPose_[2]) continue;
    Transform& t = body.Object().Transform();
    const Vec3 old = t.Position();
    // The simulation is flat, so depth keeps its value, as do the two other rotation angles below.
    t.SetPosition(Vec3(p.x, p.y, old.z));
    // Rotation is left untouched unless it changed, which spares a body that just slides the
    // rounding of a trip through Euler angles.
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
  awake_.resize(keep);
}

}  // namespace engine

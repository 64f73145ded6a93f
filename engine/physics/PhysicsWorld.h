#pragma once

// The running 2D simulation, private to engine/physics: the Box2D world, the registered
// bodies and colliders, transform sync, the touching-pair bookkeeping and the notice dispatch.
// Created by the physics module's init and destroyed by its shutdown.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/ContactHook2D.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Body2D;
class Shape2D;
class SceneObject;

class PhysicsWorld {
 public:
  // Null outside Engine::Init .. Engine::Shutdown.
  static PhysicsWorld* Current() noexcept { return current_; }
  static void Create();
  static void DestroyCurrent();

  PhysicsWorld();
  ~PhysicsWorld();

  b2World& B2() { return *world_; }

  // Registration from the components' enable and disable.
  void AddBody(Body2D& body);
  void RemoveBody(Body2D& body);
  void AddShape(Shape2D& shape);
  void RemoveShape(Shape2D& shape);
  void MarkTopologyDirty() { topologyDirty_ = true; }
  // A collider's shape changed: the next sync must look even if no transform moved.
  void MarkShapesDirty() { shapesDirty_ = true; }
  // Re-resolves attached bodies now when the hierarchy or the registry changed.
  void SyncTopology();
  // Pushes moved transforms, scale and shape changes and layer changes to Box2D.
  void Sync();
  // One simulation step of `dt` seconds with the contact notices after it.
  void Step(float dt);

  // Settings.
  Vec2 gravity{0.0f, -9.81f};
  bool raysHitFromInside = true;
  bool queriesSeeTriggers = true;
  std::array<uint32_t, 32> layerMasks;  // bit j of entry i: layers i and j may touch
  std::array<std::string, 32> layerNames;
  void SetIgnorePair(const Shape2D& a, const Shape2D& b, bool ignore);
  bool IgnoresPair(const Shape2D& a, const Shape2D& b) const;
  void RefilterAll();
  // Layer table, pair ignores and the trigger/solid body-type rule.
  bool PairAllowed(const Shape2D& a, const Shape2D& b) const;

  void ApplyMassOf(Body2D& body) { ApplyMass(body); }

  // Ends every touching pair of `shape` at once (it is leaving the simulation).
  void EndPairsOf(const Shape2D& shape);

  ContactHook2D::NoticeEvent& HookOf(SceneObject& object);
  ContactHook2D::NoticeEvent* FindHook(const SceneObject& object);

  // Fixture user data back to the collider.
  static Shape2D* ShapeOf(const b2Fixture* fixture);
  // Overlap of two shapes as authored: polygon and edge skins are left out.
  static bool OverlapSkinless(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                              const b2Transform& xfB);

  const std::vector<Shape2D*>& Shapes() const { return shapes_; }
  static const std::vector<b2Fixture*>& FixturesOf(const Shape2D& shape);

 private:
  struct Pair {
    Ref<Shape2D> a, b;
    uint64_t serial = 0;
    bool trigger = false;
    bool announced = false;  // Begin was delivered, so End is owed
  };
  struct Notice {
    uint64_t key = 0;
    uint64_t serial = 0;
    ContactPhase2D phase = ContactPhase2D::Begin;
    bool trigger = false;
    Ref<Shape2D> a, b;
    Contact2D forA, forB;
  };

  static uint64_t KeyOf(const Shape2D& a, const Shape2D& b);
  void RebuildFixtures(Shape2D& shape);
  void DestroyFixtures(Shape2D& shape);
  void ApplyMass(Body2D& body);
  void SyncBody(Body2D& body);
  void SyncShape(Shape2D& shape);
  void WriteBack();
  void CollectSolidPairs(std::unordered_map<uint64_t, Notice>& current);
  void CollectTriggerPairs(std::unordered_map<uint64_t, Notice>& current);
  void FillContact(Notice& n, const Shape2D& a, const Shape2D& b);
  void Deliver(const Notice& n);
  void DeliverTo(Shape2D& own, Shape2D& other, ContactPhase2D phase, bool trigger, const Contact2D& contact);
  void PruneHooks();

  static PhysicsWorld* current_;
  std::unique_ptr<b2World> world_;
  struct Filter;
  struct Listener;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<Listener> listener_;
  std::vector<Body2D*> bodies_;
  std::vector<Shape2D*> shapes_;
  bool topologyDirty_ = false;
  bool shapesDirty_ = true;
  uint64_t syncedRevision_ = 0;
  std::unordered_set<uint64_t> ignoredPairs_;
  std::unordered_map<uint64_t, Pair> touching_;
  std::unordered_map<uint64_t, Vec2> beginVelocities_;  // pre-solve relative velocity of new contacts
  uint64_t nextSerial_ = 1;
  struct HookEntry {
    Ref<SceneObject> object;
    std::unique_ptr<ContactHook2D::NoticeEvent> event;
  };
  std::unordered_map<int, HookEntry> hooks_;  // by object instance id
  int stepCount_ = 0;
};

}  // namespace engine

#pragma once

// The running 2D simulation, private to engine/physics: the Box2D world, the registered
// bodies and colliders, transform sync, the touching-pair bookkeeping and the notice dispatch.
// Created by the physics module's init and destroyed by its shutdown.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/ContactHook2D.h"
#include "engine/physics/Shape2D.h"

class b2World;
class b2Body;
class b2Contact;

namespace engine {

class Body2D;
class Component;
class SceneObject;
class Transform;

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
  // The nearest body of these colliders may have changed (hierarchy or registry changes).
  void MarkTopologyDirty(Shape2D& shape);
  void MarkTopologyDirtyBelow(Body2D& body);
  // A collider's shape changed: the next sync rebuilds it even if no transform moved.
  void MarkShapeDirty(Shape2D& shape);
  // Re-resolves attached bodies now when the hierarchy or the registry changed.
  void SyncTopology();
  // Pushes moved transforms, scale and shape changes and layer changes to Box2D. Every change
  // it looks for raises the transform revision or leaves a collider marked, so queries between
  // changes skip it.
  void Sync() {
    if (Transform::Revision() != syncedRevision_ || !topologyDirty_.empty() || !shapesDirty_.empty()) SyncChanges();
  }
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
  // The body may be awake now (code changed it): the next step writes its placement back.
  void NoteAwake(Body2D& body);
  // The body has a pending move or frozen axes: the next step holds it.
  void NoteHeld(Body2D& body);

  // Ends every touching pair of `shape` at once (it is leaving the simulation).
  void EndPairsOf(const Shape2D& shape);

  ContactHook2D::NoticeEvent& HookOf(SceneObject& object);
  ContactHook2D::NoticeEvent* FindHook(const SceneObject& object);

  // Fixture user data back to the collider.
  static Shape2D* ShapeOf(const b2Fixture* fixture) {
    return fixture != nullptr ? reinterpret_cast<Shape2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
                              : nullptr;
  }
  // Overlap of two shapes as authored: polygon and edge skins are left out.
  static bool OverlapSkinless(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                              const b2Transform& xfB);

  const std::vector<Shape2D*>& Shapes() const { return shapes_; }
  static const std::vector<b2Fixture*>& FixturesOf(const Shape2D& shape) { return shape.fixtures_; }
  // The body the collider moves with, as of the last sync.
  static Body2D* SyncedBodyOf(const Shape2D& shape) { return shape.attached_; }

 private:
  // A touching pair of colliders. Solid pairs are kept from Box2D's begin and end callbacks
  // (sleeping pairs cost nothing); trigger pairs from the sensor pass after each step.
  struct Pair {
    Ref<Shape2D> a, b;
    uint64_t serial = 0;
    bool trigger = false;
    bool announced = false;  // Begin was delivered, so End is owed
    bool fresh = true;       // begun since the last notices
    bool hasBeginVelocity = false;
    uint32_t seenStep = 0;   // trigger pairs: the last sensor pass that found it
    Vec2 beginVelocity;      // higher-id collider relative to the lower-id one, before the solve
    std::vector<b2Contact*> contacts;  // solid pairs: the touching fixture contacts
  };
  struct Notice {
    uint64_t key = 0;
    uint64_t serial = 0;
    ContactPhase2D phase = ContactPhase2D::Begin;
    bool trigger = false;
    Ref<Shape2D> a, b;
    Contact2D forA, forB;
  };
  struct Keyed {
    uint64_t key;
    uint64_t serial;
  };
  // The bounds of one child of a collider that moves with a body, for the sensor pass.
  struct MovingBox {
    float minX, minY, maxX, maxY;
    b2Fixture* fixture;
  };

  static uint64_t KeyOf(const Shape2D& a, const Shape2D& b);
  // Whether a component is a body, a collider or neither, found once per component type: the
  // syncs ask it of every component of every moved object.
  enum class PartKind : uint8_t { None, Body, Shape };
  PartKind KindOf(const Component& component);
  void RebuildFixtures(Shape2D& shape);
  void DestroyFixtures(Shape2D& shape);
  void ApplyMass(Body2D& body);
  void SetAttached(Shape2D& shape, Body2D* body);
  void MarkShapesIn(const SceneObject& object);
  void SyncChanges();
  void SyncBody(Body2D& body);
  void SyncShape(Shape2D& shape);
  void WriteBack();
  void ListAwake(Body2D& body);
  void FindWoken();
  void UnlistBody(Body2D& body);
  void ContactBegan(b2Contact& contact);
  void ContactEnded(b2Contact& contact);
  Pair& NewPair(uint64_t key, Shape2D& a, Shape2D& b, bool trigger);
  void ErasePair(uint64_t key);
  void FindTriggerPairs();
  bool WantsStay(const Pair& pair) const;
  void FillContact(Notice& n, const Shape2D& a, const Shape2D& b);
  void FillPoints(Notice& n, const Pair& pair);
  bool MakeNotice(uint64_t key, ContactPhase2D phase, Notice& n);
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
  // The bodies that may be awake, so that steps of a world at rest pass over the sleeping ones;
  // in registry order before the write-back.
  std::vector<Body2D*> awake_;
  bool awakeUnsorted_ = false;
  bool sleepingAllowed_ = true;  // as last seen: turning it off wakes every body
  std::vector<Body2D*> held_;    // bodies with a pending move or frozen axes
  std::vector<Shape2D*> shapes_;
  std::vector<Shape2D*> triggers_;         // registered trigger colliders (the sensor pass)
  std::vector<Ref<Shape2D>> topologyDirty_;  // colliders whose nearest body must be found again
  std::vector<Ref<Shape2D>> shapesDirty_;    // colliders to rebuild or refilter
  std::vector<Transform*> moved_;           // scratch: transforms queued since the last sync
  uint64_t syncedRevision_ = 0;             // the transform revision the last sync saw
  std::unordered_set<uint64_t> ignoredPairs_;
  std::unordered_map<uint64_t, Pair> touching_;
  size_t triggerPairs_ = 0;         // how many of them are trigger pairs (resting worlds often have none)
  std::vector<Keyed> order_;        // touching pairs by serial; ended ones are dropped lazily
  std::vector<Keyed> begun_;        // pairs begun since the last notices, by serial
  std::vector<uint64_t> emptied_;   // solid pairs that lost a contact since the last notices
  std::vector<Keyed> stayList_;     // pairs whose stay notices someone takes, by serial
  bool stayListStale_ = true;
  uint64_t stayStepsRevision_ = 0;
  uint64_t hooksRevision_ = 0, stayHooksRevision_ = 0;
  std::vector<Keyed> scratchEnds_, scratchStays_;
  std::vector<MovingBox> scratchMoving_;                      // by minX
  std::vector<b2PolygonShape> scratchPolygons_;
  std::vector<b2CircleShape> scratchCircles_;
  std::vector<b2EdgeShape> scratchEdges_;
  std::vector<Vec2> scratchMapped_;
  std::vector<b2Vec2> scratchChain_;
  std::vector<std::vector<Ref<Component>>> receiverScratch_;  // one per nested delivery
  size_t deliveryDepth_ = 0;
  uint64_t nextSerial_ = 1;
  struct HookEntry {
    Ref<SceneObject> object;
    std::unique_ptr<ContactHook2D::NoticeEvent> event;
  };
  std::unordered_map<int, HookEntry> hooks_;  // by object instance id
  std::unordered_map<const std::type_info*, PartKind> partKinds_;
  int stepCount_ = 0;
};

}  // namespace engine

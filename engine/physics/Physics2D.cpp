/*
 * Reads and writes the settings of the running physics world. Each method fetches the world
 * through WorldOrLog, and without one a setter does nothing and a getter returns a neutral value.
 * Layer numbers are checked before they index a table or shift a bit. Nothing is kept here, so the
 * settings live and end with the world.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"

namespace engine {

namespace {

PhysicsWorld* WorldOrLog(const char* what) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world == nullptr) Log::Error(std::string("Physics2D.") + what + ": the physics world is not running");
  return world;
}

// Guards both the 32-entry tables and the shift 1u << layer, which is undefined from 32 upwards.
bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < 32) return true;
  Log::Error(Format("Physics2D.{0}: layer {1} is outside 0..31", what, layer));
  return false;
}

}  // namespace

Vec2 Physics2D::Gravity() {
  PhysicsWorld* w = WorldOrLog("Gravity");
  return w != nullptr ? w->gravity : Vec2();
}

void Physics2D::SetGravity(Vec2 gravity) {
  // Checked before the world is looked up, so a refused value leaves the current gravity as it
  // was.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    Log::Error("Physics2D.SetGravity: refused a non-finite gravity");
    return;
  }
  if (PhysicsWorld* w = WorldOrLog("SetGravity")) w->gravity = gravity;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
  PhysicsWorld* w = WorldOrLog("IgnoreLayerCollision");
  if (w == nullptr) return;
  // The table is kept symmetric: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
  // With equal layers both references name the same row, which does no harm.
  uint32_t& a = w->layerMasks[size_t(layerA)];
  uint32_t& b = w->layerMasks[size_t(layerB)];
  const uint32_t oldA = a, oldB = b;
  if (ignore) {
    a &= ~(1u << layerB);
    b &= ~(1u << layerA);
  } else {
    a |= 1u << layerB;
    b |= 1u << layerA;
  }
  // Refiltering is asked for only when a bit really changed, so repeating a call costs nothing
  // more.
  if (a != oldA || b != oldB) w->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) return false;
  PhysicsWorld* w = WorldOrLog("GetIgnoreLayerCollision");
  // Reading one row is enough because IgnoreLayerCollision writes both. A cleared bit means
  // ignored.
  return w != nullptr && (w->layerMasks[size_t(layerA)] & (1u << layerB)) == 0;
}

void Physics2D::IgnoreCollision(Shape2D& a, Shape2D& b, bool ignore) {
  if (PhysicsWorld* w = WorldOrLog("IgnoreCollision")) w->SetIgnorePair(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Shape2D& a, const Shape2D& b) {
  PhysicsWorld* w = WorldOrLog("GetIgnoreCollision");
  return w != nullptr && w->IgnoresPair(a, b);
}

void Physics2D::SetLayerName(int layer, std::string_view name) {
  if (!ValidLayer(layer, "SetLayerName")) return;
  if (PhysicsWorld* w = WorldOrLog("SetLayerName")) w->layerNames[size_t(layer)] = std::string(name);
}

std::string Physics2D::LayerName(int layer) {
  // Unlike the setter, a layer out of range gives an empty name without logging.
  if (layer < 0 || layer >= 32) return {};
  PhysicsWorld* w = WorldOrLog("LayerName");
  return w != nullptr ? w->layerNames[size_t(layer)] : std::string();
}

int Physics2D::LayerFromName(std::string_view name) {
  PhysicsWorld* w = WorldOrLog("LayerFromName");
  // Unnamed layers hold an empty name, so searching for one would match the first of them.
  if (w == nullptr || name.empty()) return -1;
  for (int i = 0; i < 32; ++i) {
    // If two layers share a name, the lower number is returned.
    if (w->layerNames[size_t(i)] == name) return i;
  }
  return -1;
}

bool Physics2D::RaysHitFromInside() {
  PhysicsWorld* w = WorldOrLog("RaysHitFromInside");
  return w != nullptr && w->raysHitFromInside;
}

void Physics2D::SetRaysHitFromInside(bool on) {
  if (PhysicsWorld* w = WorldOrLog("SetRaysHitFromInside")) w->raysHitFromInside = on;
}

bool Physics2D::QueriesSeeTriggers() {
  PhysicsWorld* w = WorldOrLog("QueriesSeeTriggers");
  return w != nullptr && w->queriesSeeTriggers;
}

void Physics2D::SetQueriesSeeTriggers(bool on) {
  if (PhysicsWorld* w = WorldOrLog("SetQueriesSeeTriggers")) w->queriesSeeTriggers = on;
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld* w = WorldOrLog("SyncTransforms")) w->Sync();
}

}  // namespace engine

// The hero's contact handling (landings, head bumps, wall touches, ledges) and its ray probes.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "foundation/Collision2DUtils.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "world/NoHardLanding.h"
#include "world/NonSlider.h"
#include "world/platforms/SteepSlope.h"

namespace {

// Layer number and mask are separate forms of the same thing: OnTerrainLayer compares the plain 8,
// while ray casts take the bit 1 << 8 = 256. Passing one where the other is expected compiles but
// selects different layers.
constexpr int TerrainLayer = 8;
constexpr uint32_t TerrainMask = 1u << TerrainLayer;
// Reach beyond the collider's face. Probes that start at the centre add it to the half size: with
// extents.y 0.64 the ray is 0.80 long and ends 0.16 below the feet. CheckTouchingAdvanced starts
// on the face and uses it as the full length.
constexpr float RayExtents = 0.16f;
constexpr int WaterEnvironment = 6;
const engine::Vec2 Up{0.0f, 1.0f};
const engine::Vec2 Down{0.0f, -1.0f};
const engine::Vec2 Left{-1.0f, 0.0f};
const engine::Vec2 Right{1.0f, 0.0f};

bool Hits(engine::Vec2 origin, engine::Vec2 direction, float distance, uint32_t mask = TerrainMask) {
  return static_cast<bool>(engine::Physics2D::Raycast(origin, direction, distance, mask));
}

// Shifting a 32-bit value by a negative amount or by 32 or more is undefined in C++, so such
// layers yield an empty mask instead.
uint32_t MaskOf(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

}  // namespace

// ---- Contacts ----

bool HeroController::OnTerrainLayer(const engine::SceneObject& other) const { return other.Layer() == TerrainLayer; }

// Only OnContactBegin accepts the tag. The stay and end handlers, and the default ray mask, look
// at the terrain layer alone.
bool HeroController::TerrainOrWalkable(const engine::SceneObject& other) const {
  return OnTerrainLayer(other) || other.tag == "HeroWalkable";
}

// Does no ground test of its own; both contact handlers that call it do so after
// CheckTouchingGround has failed. The flag is cleared before the event goes out, so a listener
// reading onGround already sees false.
void HeroController::LeftGround() {
  cState->onGround = false;
  SendProxyEvent("HeroCtrl-LeftGround");
  SetState(ActorStates::airborne);
}

void HeroController::OnContactBegin(const engine::Contact2D& collision) {
  if (!isSingleton_) return;
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr) return;
  // Runs before the layer and input filters below, so a super dash is told about the wall even
  // while the hero is in no_input.
  if (cState->superDashing && (CheckStillTouchingWall(CollisionSide::left) || CheckStillTouchingWall(CollisionSide::right))) {
    if (superDash) superDash->SendEvent("HIT WALL");
  }
  const bool walkable = TerrainOrWalkable(*other);
  // Rests on the ray probes rather than the contact's direction, and is sent in no_input too.
  if (walkable && CheckTouchingGround()) SendProxyEvent("HeroCtrl-Landed");
  if (hero_state != ActorStates::no_input) {
    if (!walkable) return;
    // Re-arms the trail that OnContactEnd plays, which limits it to one attempt between two
    // walkable contacts.
    fallTrailGenerated = false;
    const CollisionSide side = FindCollisionDirection(collision);
    if (side == CollisionSide::top) {
      // A head bump ends the rise and keeps ledge jumps away for a few steps.
      headBumpSteps = HEAD_BUMP_STEPS;
      if (cState->jumping) CancelJump();
      if (cState->doubleJumping) CancelDoubleJump();
      // Only a bounce has its vertical speed cleared here, and the horizontal part is kept: {5,
      // 12} becomes {5, 0}.
      if (cState->bouncing || cState->shroomBouncing) {
        CancelBounce();
        if (rb2d) rb2d->SetVelocity({rb2d->Velocity().x, 0.0f});
      }
    } else if (side == CollisionSide::bottom) {
      CancelDownAttack();
      // A hard landing takes precedence over a normal one. ShouldHardLand is also false while a
      // hard landing is under way, hence the second state test, which keeps BackOnGround from
      // interrupting it. Steep slopes never ground the hero here.
      if (ShouldHardLand(collision)) {
        DoHardLanding();
      } else if (other->Get<SteepSlope>() == nullptr && hero_state != ActorStates::hard_landing) {
        BackOnGround();
      }
      // Checked after the landing branch, so if the dash flags still hold, dash_landing is the
      // last state this handler sets.
      if (cState->dashing && dashingDown) {
        AffectedByGravity(true);
        SetState(ActorStates::dash_landing);
        hardLanded = true;
      }
    }
  } else if (transitionState == HeroTransitionState::DROPPING_DOWN &&
             (gatePosition == GlobalEnums::GatePosition::top || gatePosition == GlobalEnums::GatePosition::bottom)) {
    // Without input, a vertical entry ends at the first contact with any object; the walkable test
    // applies only to the branch above.
    FinishedEnteringScene();
  }
}

// Rebuilds the wall and ground flags from fresh rays while a contact lasts, because the hero can
// slide past a wall's end or a ledge without a new contact beginning.
void HeroController::OnContactStay(const engine::Contact2D& collision) {
  if (!isSingleton_) return;
  engine::SceneObject* other = collision.OtherObject();
  if (other == nullptr) return;
  if (cState->superDashing && (CheckStillTouchingWall(CollisionSide::left) || CheckStillTouchingWall(CollisionSide::right))) {
    if (superDash) superDash->SendEvent("HIT WALL");
  }
  if (hero_state == ActorStates::no_input || !OnTerrainLayer(*other)) return;
  // Returns before the wall and ground checks, so those flags keep their previous values during
  // this call.
  if (other->Get<NonSlider>() != nullptr) {
    cState->touchingNonSlider = true;
    return;
  }
  cState->touchingNonSlider = false;
  // Left is tested first and wins if both sides touch, so after this chain at most one of the two
  // side flags is set.
  if (CheckStillTouchingWall(CollisionSide::left)) {
    cState->touchingWall = true;
    touchingWallL = true;
    touchingWallR = false;
  } else if (CheckStillTouchingWall(CollisionSide::right)) {
    cState->touchingWall = true;
    touchingWallR = true;
    touchingWallL = false;
  } else {
    cState->touchingWall = false;
    touchingWallL = false;
    touchingWallR = false;
  }
  if (CheckTouchingGround()) {
    if (ShouldHardLand(collision)) {
      // The falling flag is required for a normal landing, so a hero who is merely standing on the
      // ground is not landed again on each call.
      DoHardLanding();
    } else if (cState->falling && hero_state != ActorStates::hard_landing && hero_state != ActorStates::dash_landing) {
      BackOnGround();
    }
  } else if (cState->jumping || cState->falling) {
    LeftGround();
  }
}

void HeroController::OnContactEnd(const engine::Contact2D& collision) {
  if (!isSingleton_) return;
  // Recoil drops all wall flags without probing. Otherwise each side is probed again, because the
  // contact that ended may belong to a different object than the wall still being touched.
  if (cState->recoilingLeft || cState->recoilingRight) {
    cState->touchingWall = false;
    touchingWallL = false;
    touchingWallR = false;
    cState->touchingNonSlider = false;
  } else {
    if (touchingWallL && !CheckStillTouchingWall(CollisionSide::left)) {
      cState->touchingWall = false;
      touchingWallL = false;
    }
    if (touchingWallR && !CheckStillTouchingWall(CollisionSide::right)) {
      cState->touchingWall = false;
      touchingWallR = false;
    }
  }
  // The other object may be gone already (destroyed or deactivated ground).
  engine::SceneObject* other = collision.OtherObject();
  // The null test must precede the layer test, which dereferences the object. The ground probe
  // comes last, as it may cast three rays; if other ground is still underfoot, the hero stays
  // grounded.
  if (hero_state == ActorStates::no_input || cState->recoiling || other == nullptr || !OnTerrainLayer(*other) ||
      CheckTouchingGround()) {
    return;
  }
  // Must run before LeftGround, which clears the onGround flag tested here. Over water the trail
  // is not played but still counts as generated; with no playerData the ground is treated as dry.
  if (!cState->jumping && !fallTrailGenerated && cState->onGround) {
    const bool water = playerData != nullptr && playerData->environmentType == WaterEnvironment;
    if (!water && fsm_fallTrail) fsm_fallTrail->SendEvent("PLAY");
    fallTrailGenerated = true;
  }
  LeftGround();
  // Walking off a ledge still allows a jump for a moment.
  if (cState->wasOnGround) ledgeBufferSteps = LEDGE_BUFFER_STEPS;
}

// A missing other object counts as ordinary ground, so it does not soften the landing.
bool HeroController::ShouldHardLand(const engine::Contact2D& collision) {
  const engine::SceneObject* other = collision.OtherObject();
  const bool softGround = other != nullptr && other->Get<NoHardLanding>() != nullptr;
  return cState->willHardLand && !softGround && !inAcid && hero_state != ActorStates::hard_landing;
}

// Names the side of the hero that was struck, which is opposite to the normal: a floor's (0, 1)
// gives bottom, a wall's (-1, 0) gives right. The 0.5 limit lets slopes up to 60 degrees count as
// floor, so a 45 degree slope with y of about 0.71 is bottom. A unit normal always matches a case;
// a zero one reaches the fallback.
CollisionSide HeroController::FindCollisionDirection(const engine::Contact2D& collision) {
  const engine::Vec2 normal = Collision2DUtils::GetSafeContact(collision).Normal;
  if (normal.y >= 0.5f) return CollisionSide::bottom;
  if (normal.y <= -0.5f) return CollisionSide::top;
  if (normal.x < 0.0f) return CollisionSide::right;
  if (normal.x > 0.0f) return CollisionSide::left;
  engine::Log::Error(engine::Format("ERROR: unable to determine direction of collision - contact points at ({0},{1})",
                                    normal.x, normal.y));
  return CollisionSide::bottom;
}

// ---- Probes ----

bool HeroController::CheckTouchingGround() {
  // With no collider to measure, the last known flag is the answer.
  if (!col2d) return cState->onGround;
  const engine::Bounds b = col2d->Bounds();
  const float length = b.extents.y + RayExtents;
  const engine::Vec3 min = b.Min();
  const engine::Vec3 max = b.Max();
  // Casting at both edges as well as the middle keeps the hero grounded with one foot over a
  // ledge. With the centre at y 10 and extents.y 0.64, a floor at 9.36 is found and one at 9.0 is
  // not.
  return Hits({min.x, b.center.y}, Down, length) || Hits({b.center.x, b.center.y}, Down, length) ||
         Hits({max.x, b.center.y}, Down, length);
}

bool HeroController::CheckStillTouchingWall(CollisionSide side, bool checkTop) {
  if (side != CollisionSide::left && side != CollisionSide::right) {
    engine::Log::Error("Invalid CollisionSide specified.");
    return false;
  }
  if (!col2d) return false;
  const engine::Bounds b = col2d->Bounds();
  const bool left = side == CollisionSide::left;
  const float x = left ? b.Min().x : b.Max().x;
  const engine::Vec2 direction = left ? Left : Right;
  std::array<engine::Vec2, 3> origins{engine::Vec2{x, b.center.y}, engine::Vec2{x, b.Min().y},
                                      engine::Vec2{x, b.Max().y}};
  const int count = checkTop ? 3 : 2;
  for (int i = 0; i < count; ++i) {
    const engine::RayHit2D hit = engine::Physics2D::Raycast(origins[static_cast<size_t>(i)], direction, 0.1f, TerrainMask);
    // A rejected hit moves on to the next ray instead of ending the test, so one trigger or steep
    // slope does not hide a real wall at another height.
    if (!hit || hit.collider->IsTrigger()) continue;
    const engine::SceneObject& object = hit.collider->Object();
    if (object.Get<SteepSlope>() != nullptr || object.Get<NonSlider>() != nullptr) continue;
    return true;
  }
  return false;
}

bool HeroController::CheckNearRoof() {
  if (!col2d) return false;
  const engine::Bounds b = col2d->Bounds();
  const engine::Vec3 min = b.Min();
  const engine::Vec3 max = b.Max();
  return Hits({min.x, max.y}, {-0.5f, 1.0f}, 2.0f) || Hits({max.x, max.y}, {0.5f, 1.0f}, 2.0f) ||
         Hits({b.center.x + b.extents.x / 2.0f, max.y}, Up, 1.0f) ||
         Hits({b.center.x - b.extents.x / 2.0f, max.y}, Up, 1.0f);
}

// Detects a low step ahead. Rays start 0.2 inside the side and run 0.52, reaching 0.32 past it, at
// 0.025 below and 0.2 above the collider's bottom.
bool HeroController::CheckForBump(CollisionSide side) {
  if (side != CollisionSide::left && side != CollisionSide::right) {
    engine::Log::Error("Invalid CollisionSide specified.");
    return false;
  }
  if (!col2d) return false;
  const engine::Bounds b = col2d->Bounds();
  const bool right = side == CollisionSide::right;
  const float sign = right ? 1.0f : -1.0f;
  const float x = right ? b.Max().x - 0.2f : b.Min().x + 0.2f;
  const engine::Vec2 direction = right ? Right : Left;
  const engine::RayHit2D low = engine::Physics2D::Raycast({x, b.Min().y - 0.025f}, direction, 0.52f, TerrainMask);
  const engine::RayHit2D high = engine::Physics2D::Raycast({x, b.Min().y + 0.2f}, direction, 0.52f, TerrainMask);
  // A step: the low ray meets it and the high ray passes over it.
  if (!low || high) return false;
  // Two downward rays straddle the step's face. Moving right with the low hit at (5, 0), they
  // start at (5.1, 1) and (4.9, 1); surfaces at 0.15 and 0 give a height of 0.15 and a bump.
  const engine::Vec2 into{low.point.x + 0.1f * sign, low.point.y + 1.0f};
  const engine::Vec2 before{low.point.x - 0.1f * sign, low.point.y + 1.0f};
  const engine::RayHit2D top = engine::Physics2D::Raycast(into, Down, 1.5f, TerrainMask);
  if (!top) return false;
  const engine::RayHit2D floor = engine::Physics2D::Raycast(before, Down, 1.5f, TerrainMask);
  // No floor before the step counts as a bump, with no height to check.
  if (!floor) return true;
  const float height = top.point.y - floor.point.y;
  if (height <= 0.0f) return false;
  engine::Log::Info(engine::Format("Bump Height: {0}", height));
  return true;
}

engine::Vec3 HeroController::FindGroundPoint(engine::Vec2 point, bool useExtended) {
  const float distance = useExtended ? FIND_GROUND_POINT_DISTANCE_EXT : FIND_GROUND_POINT_DISTANCE;
  const engine::RayHit2D hit = engine::Physics2D::Raycast(point, Down, distance, TerrainMask);
  if (!hit) {
    engine::Log::Error(engine::Format(
        "FindGroundPoint: Could not find ground point below {0}, check reference position is not too high (more "
        "than {1} tiles).",
        point, distance));
  }
  // A miss leaves the hero at the reference point rather than at the empty hit's origin.
  if (!hit) return {point.x, point.y, Transform().Position().z};
  const float extentsY = col2d ? col2d->Bounds().extents.y : 0.0f;
  const float offsetY = col2d ? col2d->Offset().y : 0.0f;
  // Places the transform so that the collider's bottom rests 0.01 above the ground. Ground at 2,
  // extents.y 0.64 and offset.y -0.1 give 2.75; the collider's centre is then 2.65 and its bottom
  // 2.01.
  return {hit.point.x, hit.point.y + extentsY - offsetY + 0.01f, Transform().Position().z};
}

float HeroController::FindGroundPointY(float x, float y, bool useExtended) {
  const float distance = useExtended ? FIND_GROUND_POINT_DISTANCE_EXT : FIND_GROUND_POINT_DISTANCE;
  const engine::RayHit2D hit = engine::Physics2D::Raycast({x, y}, Down, distance, TerrainMask);
  if (!hit) {
    engine::Log::Error(engine::Format(
        "FindGroundPoint: Could not find ground point below ({0},{1}), check reference position is not too high "
        "(more than {2} tiles).",
        x, y, distance));
    // A miss returns the input unchanged, without the collider correction.
    return y;
  }
  const float extentsY = col2d ? col2d->Bounds().extents.y : 0.0f;
  const float offsetY = col2d ? col2d->Offset().y : 0.0f;
  return hit.point.y + extentsY - offsetY + 0.01f;
}

// Casts one ray per side from the centre, so terrain that meets only a corner can be missed;
// CheckTouchingAdvanced covers that case. Without a collider the list is empty.
std::vector<CollisionSide> HeroController::CheckTouching(int layer) {
  std::vector<CollisionSide> sides;
  if (!col2d) return sides;
  const engine::Bounds b = col2d->Bounds();
  const engine::Vec2 centre{b.center.x, b.center.y};
  const uint32_t mask = MaskOf(layer);
  if (Hits(centre, Up, b.extents.y + RayExtents, mask)) sides.push_back(CollisionSide::top);
  if (Hits(centre, Right, b.extents.x + RayExtents, mask)) sides.push_back(CollisionSide::right);
  if (Hits(centre, Down, b.extents.y + RayExtents, mask)) sides.push_back(CollisionSide::bottom);
  if (Hits(centre, Left, b.extents.x + RayExtents, mask)) sides.push_back(CollisionSide::left);
  return sides;
}

std::vector<CollisionSide> HeroController::CheckTouchingAdvanced(int layer) {
  std::vector<CollisionSide> sides;
  if (!col2d) return sides;
  const engine::Bounds b = col2d->Bounds();
  const uint32_t mask = MaskOf(layer);
  const engine::Vec3 min = b.Min();
  const engine::Vec3 max = b.Max();
  const engine::Vec2 topLeft{min.x, max.y}, topMiddle{b.center.x, max.y}, topRight{max.x, max.y};
  const engine::Vec2 rightMiddle{max.x, b.center.y}, bottomRight{max.x, min.y}, bottomMiddle{b.center.x, min.y};
  const engine::Vec2 bottomLeft{min.x, min.y}, leftMiddle{min.x, b.center.y};
  // Stops at the first hit, so a side is listed once however many of its three rays meet
  // something. Corners serve two sides, each with its own direction.
  auto any = [&](std::array<engine::Vec2, 3> origins, engine::Vec2 direction) {
    for (const engine::Vec2& origin : origins) {
      if (Hits(origin, direction, RayExtents, mask)) return true;
    }
    return false;
  };
  if (any({topLeft, topMiddle, topRight}, Up)) sides.push_back(CollisionSide::top);
  if (any({topRight, rightMiddle, bottomRight}, Right)) sides.push_back(CollisionSide::right);
  if (any({bottomRight, bottomMiddle, bottomLeft}, Down)) sides.push_back(CollisionSide::bottom);
  if (any({bottomLeft, leftMiddle, topLeft}, Left)) sides.push_back(CollisionSide::left);
  return sides;
}

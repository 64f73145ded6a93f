/*
 * Drives the scuttler from waiting through running to its death. An alert or a landing leads
 * through Land into Run, while startRunning goes to Run directly. Run steers by the hero's side;
 * OnFrame looks ahead for terrain and swaps Run for Bounce, which hands back to Run. Hit clears
 * alive, after which no new run starts, and for the health kind it can end in Heal, which leads to
 * a single grant of blue health.
 */
#include "world/props/ScuttlerControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "foundation/Extensions.h"
#include "foundation/FSMUtility.h"
#include "foundation/FlingUtils.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "world/props/GlobalPrefabDefaults.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

constexpr uint32_t ScuttlerControlTerrainMask = 1u << 8;

void RebuildSprites(engine::SceneObject& object) {
  for (engine::ToolkitSprite* sprite : object.GetAllInChildren<engine::ToolkitSprite>(true)) sprite->ForceBuild();
}

}  // namespace

REFLECT_TYPE(ScuttlerControl, engine::Component) {
  REFLECT_FIELD(startIdle);
  REFLECT_FIELD(startRunning);
  REFLECT_FIELD(killedPDBool);
  REFLECT_FIELD(killsPDBool);
  REFLECT_FIELD(newDataPDBool);
  REFLECT_FIELD(runAnim);
  REFLECT_FIELD(landAnim);
  REFLECT_FIELD(corpsePrefab);
  REFLECT_FIELD(splatEffectChild);
  REFLECT_FIELD(journalUpdateMsgPrefab);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(bounceSound);
  REFLECT_FIELD(deathSound1);
  REFLECT_FIELD(deathSound2);
  REFLECT_FIELD(heroAlert);
  REFLECT_FIELD(healthScuttler);
  REFLECT_FIELD(strikeNailPrefab);
  REFLECT_FIELD(slashImpactPrefab);
  REFLECT_FIELD(fireballHitPrefab);
  REFLECT_FIELD(screenFlash);
  REFLECT_FIELD(pool);
  REFLECT_FIELD(bloodColor);
  REFLECT_FIELD(acceleration);
  REFLECT_FIELD(activateDelay);
  REFLECT_FIELD_NOSAVE(hero);
  REFLECT_FIELD_NOSAVE(maxSpeed);
  REFLECT_FIELD_NOSAVE(landed);
  REFLECT_FIELD_NOSAVE(alive);
  REFLECT_FIELD_NOSAVE(reverseRun);
  REFLECT_FIELD_NOSAVE(hasAwaken);
  REFLECT_FIELD_NOSAVE(hasStarted);
  REFLECT_FIELD_NOSAVE(rayLength);
  REFLECT_FIELD_NOSAVE(rayOrigin);
  REFLECT_FIELD_NOSAVE(anim);
  REFLECT_FIELD_NOSAVE(body);
  REFLECT_FIELD_NOSAVE(source);
  REFLECT_FIELD_NOSAVE(activateTime);
  REFLECT_FIELD_NOSAVE(corpse);
}

// --- preparation ----------------------------------------------------------------------------

void ScuttlerControl::OnCreate() {
  anim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  body = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

// The work is done once; a repeat call returns false. The corpse is made here and kept inactive,
// so that Hit only has to move it and switch it on.
bool ScuttlerControl::OnAwake() {
  if (hasAwaken) return false;
  hasAwaken = true;
  RebuildSprites(Object());
  if (engine::SceneObject* prefab = corpsePrefab.Get()) {
    engine::SceneObject& made =
        engine::Instantiate(*prefab, nullptr, Transform().Position(), Transform().Rotation());
    made.SetActive(false);
    RebuildSprites(made);
    corpse = engine::Ref<engine::SceneObject>(&made);
  }
  return true;
}

// Calls OnAwake itself, so the preparation is complete whether a caller used OnAwake first or left
// everything to OnStart.
bool ScuttlerControl::OnStartInit() {
  if (hasStarted) return false;
  hasStarted = true;
  OnAwake();
  return true;
}

void ScuttlerControl::OnStart() {
  OnStartInit();
  const float scale = engine::Random::Float(1.35f, 1.5f);
  Transform().SetLocalScale({scale, scale, scale});
  maxSpeed = engine::Random::Float(6.0f, 9.0f);
  if (HeroController* h = HeroController::SilentInstance()) hero = engine::Ref<engine::Transform>(&h->Transform());
  // Hits are ignored until this time: a start at 10.0 with the default delay of 0.25 makes hits
  // count from 10.25.
  activateTime = engine::Time::Now() + activateDelay;
  if (const engine::Shape2D* shape = Object().Get<engine::Shape2D>()) {
    const engine::Bounds bounds = shape->Bounds();
    // The ray reaches 0.1 past the shape's side: a half width of 0.5 gives a length of 0.6. Its
    // origin is stored as an offset from the position, which OnFrame adds to wherever the scuttler
    // then is.
    rayLength = bounds.extents.x + 0.1f;
    const engine::Vec3 p = Transform().Position();
    rayOrigin = {bounds.center.x - p.x, bounds.center.y - p.y};
  }
  SetSourceEnabled(false);
  if (healthScuttler) reverseRun = PlayerData::instance().GetBool("equippedCharm_27");

  // The order of the cases matters: an idle scuttler with an alert waits for it even if
  // startRunning is set, while one without an alert runs at once if startRunning is set. With
  // neither flag, a landing starts it.
  if (startIdle && heroAlert) {
    heroAlert->OnTriggerEntered.Add(*this, &ScuttlerControl::OnHeroAlert);
    // Kept apart from heroAlert, so that OnDestroy unsubscribes from the object used here even if
    // the public field has changed since.
    subscribedAlert = heroAlert;
  } else if (startIdle && !startRunning) {
    // Idle for good: placed for the look of the room.
  } else if (startRunning) {
    BeginRun();
  } else if (CollisionEnterEvent* feet = Object().GetInChildren<CollisionEnterEvent>()) {
    feet->OnCollisionEnteredDirectional.Add(*this, &ScuttlerControl::OnCollisionDirectional);
    subscribedCollision = engine::Ref<CollisionEnterEvent>(feet);
  }
}

void ScuttlerControl::OnDestroy() {
  if (TriggerEnterEvent* alert = subscribedAlert.Get()) alert->OnTriggerEntered.Remove(*this, &ScuttlerControl::OnHeroAlert);
  if (CollisionEnterEvent* feet = subscribedCollision.Get()) {
    feet->OnCollisionEnteredDirectional.Remove(*this, &ScuttlerControl::OnCollisionDirectional);
  }
  DropHealSubscription();
}

void ScuttlerControl::OnHeroAlert(engine::Shape2D& collider, engine::SceneObject&) {
  if (collider.Object().tag != "Player" || landed) return;
  landed = true;
  StartRoutine(Land());
}

void ScuttlerControl::OnCollisionDirectional(CollisionEnterEvent::Direction direction, const engine::Contact2D&) {
  // Only a contact at the bottom counts as landing; touching a wall during the fall leaves landed
  // false, so the floor can still trigger it.
  if (direction != CollisionEnterEvent::Direction::Bottom || landed) return;
  landed = true;
  StartRoutine(Land());
}

// --- running --------------------------------------------------------------------------------

void ScuttlerControl::BeginRun() {
  // Hit does not stop Land, which can therefore arrive here after death; this check keeps a dead
  // scuttler from running.
  if (!alive) return;
  runRoutine = StartRoutine(Run());
}

engine::Routine ScuttlerControl::Land() {
  if (SpriteAnimator* a = anim.Get()) co_await Extensions::PlayAnimWait(*a, landAnim);
  SetSourceEnabled(true);
  BeginRun();
}

engine::Routine ScuttlerControl::Run() {
  if (SpriteAnimator* a = anim.Get()) a->Play(runAnim);
  SetSourceEnabled(true);
  engine::Body2D* b = body.Get();
  engine::Vec2 velocity = b != nullptr ? b->Velocity() : engine::Vec2();
  while (true) {
    const engine::Transform* h = hero.Get();
    b = body.Get();
    if (h != nullptr && b != nullptr) {
      // The velocity goes against d: a hero to the right gives d = 1 and a push to the left.
      // Flipping d for reverseRun turns the flight into a chase.
      float d = h->Position().x >= Transform().Position().x ? 1.0f : -1.0f;
      if (reverseRun) d = -d;
      // runDirection starts at 0, so the first pass counts as a turn. Being a member, it outlives
      // a bounce, and the next run turns only if the side has changed.
      if (d != runDirection) {
        // A turn costs one frame before the scuttler takes the new way.
        co_await engine::NextFrame{};
        runDirection = d;
        engine::Vec3 scale = Transform().LocalScale();
        scale.x = d * std::fabs(scale.x);
        Transform().SetLocalScale(scale);
        // The body may have gone during the awaited frame. The continue does not spin, because a
        // pass without a body goes straight to the wait at the loop's end.
        b = body.Get();
        if (b == nullptr) continue;
      }
      // With acceleration 0.3 and maxSpeed 6, reaching full speed from rest takes about 20 frames
      // and a full reversal about 40. The vertical speed is read from the body, so falling is not
      // disturbed.
      velocity.x = std::clamp(velocity.x - d * acceleration, -maxSpeed, maxSpeed);
      b->SetVelocity({velocity.x, b->Velocity().y});
    }
    co_await engine::NextFrame{};
  }
}

void ScuttlerControl::OnFrame() {
  if (!alive) return;
  const engine::Body2D* b = body.Get();
  if (b == nullptr) return;
  const float vx = b->Velocity().x;
  const engine::Vec3 p = Transform().Position();
  const engine::Vec2 origin{p.x + rayOrigin.x, p.y + rayOrigin.y};
  const engine::Vec2 direction{vx >= 0.0f ? 1.0f : -1.0f, 0.0f};
  if (!engine::Physics2D::Raycast(origin, direction, rayLength, ScuttlerControlTerrainMask)) return;
  // Terrain ahead matters only to a running scuttler; one that is waiting, landing or already
  // bouncing ignores it.
  if (bounceRoutine.IsRunning() || !runRoutine.IsRunning()) return;
  // Run must stop first, or its next pass would overwrite the launch velocity that Bounce sets.
  StopRoutine(runRoutine);
  runRoutine = {};
  // A scuttler moving right is thrown up and back to the left: 120 degrees at speed 5 gives about
  // (-2.5, 4.3). For one moving left, 60 degrees gives (2.5, 4.3).
  bounceRoutine = vx > 0.0f ? StartRoutine(Bounce(110.0f, 130.0f)) : StartRoutine(Bounce(50.0f, 70.0f));
}

engine::Routine ScuttlerControl::Bounce(float angleMin, float angleMax) {
  SetSourceEnabled(false);
  bounceSound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Transform().Position());
  const float theta = engine::Random::Float(angleMin, angleMax) * std::numbers::pi_v<float> / 180.0f;
  if (engine::Body2D* b = body.Get()) b->SetVelocity({5.0f * std::cos(theta), 5.0f * std::sin(theta)});
  co_await engine::WaitSeconds(0.5);
  SetSourceEnabled(true);
  bounceRoutine = {};
  BeginRun();
}

// --- death ----------------------------------------------------------------------------------

void ScuttlerControl::Hit(HitInstance damageInstance) {
  if (engine::Time::Now() < activateTime || !alive) return;
  // Cleared before anything else, so that a further hit returns at once and OnFrame and BeginRun
  // do nothing more.
  alive = false;
  StopRoutine(runRoutine);
  StopRoutine(bounceRoutine);
  runRoutine = {};
  bounceRoutine = {};
  const engine::Vec3 position = Transform().Position();
  // The prepared corpse is placed before it is activated; if there is none, a new one is made from
  // the prefab.
  if (engine::SceneObject* made = corpse.Get()) {
    made->Transform().SetPosition(position);
    made->Transform().SetRotation(Transform().Rotation());
    made->SetActive(true);
  } else if (engine::SceneObject* prefab = corpsePrefab.Get()) {
    engine::Instantiate(*prefab, nullptr, position, Transform().Rotation());
  }
  if (engine::SceneObject* splat = splatEffectChild.Get()) splat->SetActive(true);
  Journal();
  // The plain kind is finished here. The health kind only has its renderer switched off below,
  // since Heal still has work to do and deactivates the object itself.
  if (!healthScuttler) {
    Object().SetActive(false);
    return;
  }
  bool heals = true;
  HealthEffects(damageInstance, heals);
  deathSound1.SpawnAndPlayOneShot(audioSourcePrefab.Get(), position);
  deathSound2.SpawnAndPlayOneShot(audioSourcePrefab.Get(), position);
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent("EnemyKillShake");
  }
  if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
    defaults->SpawnBlood(position, 12, 18, 4.0f, 22.0f, 30.0f, 150.0f, bloodColor);
  }
  if (engine::Renderer* r = Object().Get<engine::Renderer>()) r->SetEnabled(false);
  if (!heals) {
    Object().SetActive(false);
    return;
  }
  if (engine::SceneObject* droplets = pool.Get()) {
    engine::Vec3 p = droplets->Transform().Position();
    p.z = -0.2f;
    droplets->Transform().SetPosition(p);
    FlingUtils::ChildrenConfig config;
    config.Parent = pool;
    config.AmountMin = 8;
    config.AmountMax = 10;
    config.SpeedMin = 15.0f;
    config.SpeedMax = 20.0f;
    config.AngleMin = 30.0f;
    config.AngleMax = 150.0f;
    FlingUtils::FlingChildren(config, &Transform(), engine::Vec3());
  }
  StartRoutine(Heal());
}

void ScuttlerControl::Journal() {
  PlayerData& pd = PlayerData::instance();
  // Kills made before the player has the journal change none of the three records.
  if (!pd.GetBool("hasJournal")) return;
  if (!pd.GetBool(killedPDBool)) {
    pd.SetBool(killedPDBool, true);
    CreateJournalMsg(false);
  }
  // Despite its name, killsPDBool refers to an integer that counts down: 2 becomes 1 silently, 1
  // becomes 0 and creates the full message, and 0 stays 0. A first kill that also reaches 0
  // creates two messages.
  const int kills = pd.GetInt(killsPDBool);
  if (kills > 0) {
    pd.SetInt(killsPDBool, kills - 1);
    if (kills - 1 == 0) CreateJournalMsg(true);
  }
  pd.SetBool(newDataPDBool, true);
}

void ScuttlerControl::CreateJournalMsg(bool full) {
  engine::SceneObject* prefab = journalUpdateMsgPrefab.Get();
  if (prefab == nullptr) return;
  engine::SceneObject& msg = engine::Instantiate(*prefab);
  if (!full) return;
  if (engine::Machine* machine = FSMUtility::LocateMyFSM(&msg, "Journal Msg")) FSMUtility::SetBool(machine, "Full", true);
}

// The caller passes heals as true and only the default case clears it; a missing prefab drops its
// effect but not the healing.
void ScuttlerControl::HealthEffects(const HitInstance& hit, bool& heals) {
  const engine::Vec3 position = Transform().Position();
  switch (hit.AttackType) {
    case AttackTypes::Nail: {
      if (engine::SceneObject* strike = strikeNailPrefab.Get()) ObjectPool::Spawn(strike, position);
      engine::SceneObject* slash = slashImpactPrefab.Get();
      engine::SceneObject* impact = slash != nullptr ? ObjectPool::Spawn(slash, position) : nullptr;
      if (impact == nullptr) break;
      const float direction = hit.Direction;
      float low = 0.0f;
      float high = 0.0f;
      float xScale = 0.9f;
      // The impact is turned at random within 20 degrees of a main direction: a hit at 90 gives 70
      // to 110. A hit at 180 uses the spread around 0 and mirrors x instead.
      if (direction < 45.0f) {
        low = 340.0f;
        high = 380.0f;
      } else if (direction < 135.0f) {
        low = 70.0f;
        high = 110.0f;
      } else if (direction < 225.0f) {
        low = 340.0f;
        high = 380.0f;
        xScale = -0.9f;
      } else if (direction < 360.0f) {
        low = 250.0f;
        high = 290.0f;
      } else {
        break;
      }
      impact->Transform().SetRotation(engine::Quat::Euler(0.0f, 0.0f, engine::Random::Float(low, high)));
      impact->Transform().SetLocalScale({xScale, 0.9f, 1.0f});
      break;
    }
    case AttackTypes::Generic:
      break;
    case AttackTypes::Spell:
    case AttackTypes::NailBeam:
      if (engine::SceneObject* fire = fireballHitPrefab.Get()) {
        if (engine::SceneObject* made = ObjectPool::Spawn(fire, position)) {
          made->Transform().SetLocalScale({0.5f, 0.5f, 1.0f});
          engine::Vec3 p = made->Transform().Position();
          p.z = 0.0031f;
          made->Transform().SetPosition(p);
        }
      }
      break;
    default:
      heals = false;
      break;
  }
}

engine::Routine ScuttlerControl::Heal() {
  // Subscribed first, so that leaving the room before the flash still grants the mask once.
  if (GameManager* gm = GameManager::instance()) {
    healManager = engine::Ref<GameManager>(gm);
    healToken = gm->UnloadingLevel.Add(*this, [this] { GrantHeal(); });
  }
  healPending = true;
  if (HeroController* h = HeroController::SilentInstance()) {
    const engine::Vec3 a = h->Transform().Position();
    const engine::Vec3 b = Transform().Position();
    // Beyond 40 units there is no flash. healPending and the subscription stay in place, so the
    // grant is left to the level's unloading.
    if (std::hypot(a.x - b.x, a.y - b.y) > 40.0f) {
      Object().SetActive(false);
      co_return;
    }
  }
  co_await engine::WaitSeconds(1.2);
  if (engine::SceneObject* flash = screenFlash.Get()) {
    if (engine::SceneObject* made = ObjectPool::Spawn(flash)) {
      if (engine::Renderer* r = made->Get<engine::Renderer>(); r != nullptr && r->SharedMaterial()) {
        if (engine::Asset<engine::Material> material = r->OwnMaterial()) {
          material->SetColor("_Color", engine::Color(0.0f, 0.7f, 1.0f, 1.0f));
        }
      }
      if (engine::Machine* fade = FSMUtility::LocateMyFSM(made, "Fade Away")) FSMUtility::SetFloat(fade, "Alpha", 0.75f);
    }
  }
  GrantHeal();
  Object().SetActive(false);
}

void ScuttlerControl::GrantHeal() {
  if (!healPending) return;
  // Lowered before the event is sent, so whichever of the two callers comes second finds nothing
  // left to grant.
  healPending = false;
  DropHealSubscription();
  EventRegister::SendEvent("ADD BLUE HEALTH");
}

// Also called from OnDestroy, possibly with nothing subscribed; an empty healManager then skips
// the removal.
void ScuttlerControl::DropHealSubscription() {
  if (GameManager* gm = healManager.Get()) gm->UnloadingLevel.Remove(healToken);
  healManager = {};
  healToken = 0;
}

void ScuttlerControl::SetSourceEnabled(bool enabled) {
  if (engine::SoundSource* s = source.Get()) s->SetEnabled(enabled);
}

#include "combat/CorpseDeathStun.h"

#include "combat/HealthManager.h"
#include "engine/audio/SoundSource.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tween.h"
#include "foundation/FlingUtils.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"
#include "world/NonBouncer.h"
#include "world/props/GlobalPrefabDefaults.h"

REFLECT_TYPE(CorpseDeathStun, Corpse) {
}

void CorpseDeathStun::Begin() { StartRoutine(Stun(nullptr, false)); }

/*
 * Switches an emitter on and off as the parent's world height crosses dustY. OnStart fetches the
 * parent, OnFrame compares its height, and the playing flag limits Play and Stop to the crossings.
 */
#include "combat/CycloneDust.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(CycloneDust, engine::Component) {
  REFLECT_FIELD(dustY);
  REFLECT_FIELD(particle);
  REFLECT_FIELD_NOSAVE(playing);
}

void CycloneDust::OnStart() { parent = Transform().Parent(); }

void CycloneDust::OnEnable() {
  // The flag is cleared along with the emitter; left true, it would suppress the next Play.
  playing = false;
  if (engine::ParticleEmitter* p = particle.Get()) p->Stop();
}

void CycloneDust::OnFrame() {
  const engine::Transform* above = parent.Get();
  if (!required_.Check(above != nullptr, *this, "parent")) return;
  engine::ParticleEmitter* p = particle.Get();
  if (!required_.Check(p != nullptr, *this, "particle")) return;
  if (above->Position().y < dustY) {
    if (!playing) {
      p->Play();
      playing = true;
    }
  } else if (playing) {
    p->Stop();
    playing = false;
  }
}

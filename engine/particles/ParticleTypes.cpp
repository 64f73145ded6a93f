// Registration of the particle emitter and its setting records, so that scene files can name
// it and copies carry every setting. Live particles, clocks and the random state are run-time
// state and stay out: a copy starts empty.

#include "engine/core/Component.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/RangeCurve.h"
#include "engine/particles/RangeGradient.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"

REFLECT_ENUM(engine::ParticleSpace, "ParticleSpace") {
  REFLECT_ENUM_VALUE(Local);
  REFLECT_ENUM_VALUE(World);
}

// The two mode enums number their kinds differently: 2 is TwoCurves here but TwoColors in
// RangeGradientMode, so a number from one must not be read as the other.
REFLECT_ENUM(engine::RangeCurveMode, "RangeCurveMode") {
  REFLECT_ENUM_VALUE(Constant);
  REFLECT_ENUM_VALUE(Curve);
  REFLECT_ENUM_VALUE(TwoCurves);
  REFLECT_ENUM_VALUE(TwoConstants);
}

REFLECT_ENUM(engine::RangeGradientMode, "RangeGradientMode") {
  REFLECT_ENUM_VALUE(Color);
  REFLECT_ENUM_VALUE(Gradient);
  REFLECT_ENUM_VALUE(TwoColors);
  REFLECT_ENUM_VALUE(TwoGradients);
}

// The members are private, which is why the class declares REFLECT_FRIEND, and they are registered
// without the trailing underscore. The mode has to travel with the bounds because Evaluate chooses
// its inputs by it: a range of 2 to 6 left in the default Constant mode would evaluate to 6.
REFLECT_RECORD(engine::RangeCurve) {
  REFLECT_FIELD_NAMED(mode_, "mode");
  REFLECT_FIELD_NAMED(constantMin_, "constantMin");
  REFLECT_FIELD_NAMED(constantMax_, "constantMax");
  REFLECT_FIELD_NAMED(multiplier_, "multiplier");
  REFLECT_FIELD_NAMED(curveMin_, "curveMin");
  REFLECT_FIELD_NAMED(curveMax_, "curveMax");
}

// The max fields matter even without a range, since Color mode reads colorMax_ and Gradient mode
// reads gradientMax_.
REFLECT_RECORD(engine::RangeGradient) {
  REFLECT_FIELD_NAMED(mode_, "mode");
  REFLECT_FIELD_NAMED(colorMin_, "colorMin");
  REFLECT_FIELD_NAMED(colorMax_, "colorMax");
  REFLECT_FIELD_NAMED(gradientMin_, "gradientMin");
  REFLECT_FIELD_NAMED(gradientMax_, "gradientMax");
}

REFLECT_RECORD(engine::ParticleMain) {
  REFLECT_FIELD(duration);
  REFLECT_FIELD(loop);
  REFLECT_FIELD(startLifetime);
  REFLECT_FIELD(startSpeed);
  REFLECT_FIELD(startColor);
  REFLECT_FIELD(startSize);
  REFLECT_FIELD(maxParticles);
  REFLECT_FIELD(simulationSpace);
  REFLECT_FIELD(playOnEnable);
  REFLECT_FIELD(unscaledTime);
}

REFLECT_RECORD(engine::ParticleBurst) {
  REFLECT_FIELD(time);
  REFLECT_FIELD(minCount);
  REFLECT_FIELD(maxCount);
}

// The elements of bursts are ParticleBurst values, described by their own record above.
REFLECT_RECORD(engine::ParticleEmission) {
  REFLECT_FIELD(enabled);
  REFLECT_FIELD(rateOverTime);
  REFLECT_FIELD(rateOverDistance);
  REFLECT_FIELD(bursts);
}

REFLECT_RECORD(engine::ParticleShape) {
  REFLECT_FIELD(radius);
  REFLECT_FIELD(arc);
}

REFLECT_RECORD(engine::ParticleRendererSettings) {
  REFLECT_FIELD(material);
  REFLECT_FIELD(sortLayer);
  REFLECT_FIELD(sortOrder);
}

// Only the four public setting structs are listed, so a setting added to one of them needs a line
// in that struct's record.
REFLECT_TYPE(engine::ParticleEmitter, engine::Component) {
  REFLECT_FIELD(main);
  REFLECT_FIELD(emission);
  REFLECT_FIELD(shape);
  REFLECT_FIELD(renderer);
}

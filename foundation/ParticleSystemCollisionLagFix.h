#pragma once

#include "engine/core/Component.h"

// Kept so that scene data naming it still loads; it has no behaviour.
class ParticleSystemCollisionLagFix final : public engine::Component {};

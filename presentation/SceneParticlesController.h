#pragma once

#include "engine/core/Component.h"

// The per-zone ambient particles of rooms; the camera hub makes one per run from its template.
class SceneParticlesController : public engine::Component {};

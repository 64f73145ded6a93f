#pragma once

#include "engine/render/ImageEffect.h"

// The gameplay camera's film-grain effect; the camera's effect set-up switches it on and off.
class FastNoise : public engine::ImageEffect {};

#pragma once

#include "engine/render/ImageEffect.h"

// Brightness and contrast of the gameplay camera's image.
class BrightnessEffect : public engine::ImageEffect {};

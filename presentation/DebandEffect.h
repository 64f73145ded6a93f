#pragma once

#include "engine/render/ImageEffect.h"

// The deband pass of the gameplay camera, used with the stronger dithering setting.
class DebandEffect : public engine::ImageEffect {};

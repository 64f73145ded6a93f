#pragma once

#include "engine/core/Component.h"

// Without behaviour; kept so that scene data carrying it still loads.
class PaintSplat : public engine::Component {};

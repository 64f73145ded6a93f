#pragma once

#include "engine/core/Component.h"

// Without behaviour; kept so that scene data carrying it still loads.
class NewBehaviourScript : public engine::Component {};

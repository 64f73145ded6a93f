#pragma once

#include "engine/core/Component.h"

// A marker the nail slash looks for: a down slash on the object bounces the hero high.
class BigBouncer final : public engine::Component {};

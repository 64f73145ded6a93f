#pragma once

#include "engine/core/Component.h"

// Marks a prop as one that can be destroyed; it carries nothing and does nothing.
class DestructibleProp : public engine::Component {};

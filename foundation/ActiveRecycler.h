#pragma once

#include "engine/core/Component.h"

// Marks a template whose pooled instances stay active while parked: the pool moves them to its
// stash point and tells their state machines "A SPAWN" and "A RECYCLE" instead.
class ActiveRecycler final : public engine::Component {};

#pragma once

#include "engine/fsm/ParamBase.h"

namespace engine {
class Body2D;
}  // namespace engine

// Small steps the force actions share.
namespace movement {

// An optional parameter that starts with no value counts only when the data gives it one
// (a literal or a variable): an absent cap or factor must not pin the body at 0.
inline bool Given(const engine::ParamBase& p) { return !p.IsAbsent() && !p.IsNone(); }

// Clamp the body's velocity x (or y) into [-limit, limit] and write it back.
void ClampAxisX(engine::Body2D& body, float limit);
void ClampAxisY(engine::Body2D& body, float limit);
// Scale the velocity down to length `limit` when it is longer.
void ClampLength(engine::Body2D& body, float limit);

}  // namespace movement

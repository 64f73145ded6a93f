#pragma once

#include "engine/core/Component.h"

// Placed on the keyboard menu's objects; it holds nothing and does nothing, but scene data
// names it.
class KeyboardButtonSkins : public engine::Component {};

/*
 * Registers PlayerAchievements with the reflection layer; the empty body lists no fields.
 */
#include "persistence/PlayerAchievements.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(PlayerAchievements) {}

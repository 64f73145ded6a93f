/*
 * Registers AchievementRecord as a reflected record with an empty field list.
 */
#include "persistence/AchievementRecord.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(AchievementRecord) {}

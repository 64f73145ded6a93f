/*
 * Registers AchievementRecordInt as a record derived from AchievementRecord, adding no fields.
 */
#include "persistence/AchievementRecordInt.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE_KIND(AchievementRecordInt, AchievementRecord, "AchievementRecordInt", ::engine::TypeKind::Record) {}

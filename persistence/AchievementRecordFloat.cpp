/*
 * Registers AchievementRecordFloat as a record derived from AchievementRecord, adding no fields.
 */
#include "persistence/AchievementRecordFloat.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE_KIND(AchievementRecordFloat, AchievementRecord, "AchievementRecordFloat", ::engine::TypeKind::Record) {}

#pragma once

#include "persistence/AchievementRecord.h"

// An achievement record type; it has no fields.
class AchievementRecordFloat : public AchievementRecord {};

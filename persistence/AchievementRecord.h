#pragma once

// An achievement record type; it has no fields.
class AchievementRecord {
 public:
  virtual ~AchievementRecord() = default;
};

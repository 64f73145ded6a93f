#pragma once

#include "foundation/FSMUtility.h"

// True only in the Chinese build type; this build is Regular, so entry sends the false event.
class CheckIsChineseBuild final : public FSMUtility::CheckFsmStateAction {
 public:
  bool IsTrue() const override;
};

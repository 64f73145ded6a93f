/*
 * Answers with a constant, so entry has one possible outcome.
 */
#include "foundation/CheckIsChineseBuild.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CheckIsChineseBuild, FSMUtility::CheckFsmStateAction) {}

bool CheckIsChineseBuild::IsTrue() const { return false; }

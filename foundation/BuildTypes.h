#pragma once

namespace GlobalEnums {

enum class BuildTypes : int { Regular = 0, Chinese = 1 };

}  // namespace GlobalEnums

// The build type of this build.
inline constexpr GlobalEnums::BuildTypes RunningBuildType = GlobalEnums::BuildTypes::Regular;

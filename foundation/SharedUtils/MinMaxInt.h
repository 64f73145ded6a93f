#pragma once

namespace Tolvane::SharedUtils {

struct MinMaxInt {
  int Start = 0;
  int End = 0;

  MinMaxInt() = default;
  MinMaxInt(int start, int end) : Start(start), End(end) {}

  // One draw from Start up to End, End excluded unless `isInclusive`.
  int GetRandomValue(bool isInclusive) const;
  bool IsInRange(int value) const { return Start <= value && value <= End; }
};

}  // namespace Tolvane::SharedUtils

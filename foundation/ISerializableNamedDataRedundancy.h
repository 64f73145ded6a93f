#pragma once

// Implemented by data values that can tell that storing them adds nothing; SetData then drops
// their name instead of storing them.
class ISerializableNamedDataRedundancy {
 public:
  virtual ~ISerializableNamedDataRedundancy() = default;
  virtual bool IsDataRedundant() const = 0;
};

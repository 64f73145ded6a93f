#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/ISerializableNamedDataRedundancy.h"
#include "foundation/SerializableNamedData.h"

// Name-to-data pairs stored as a plain list of records and read as a dictionary. Only
// savedData is stored; between a load and the next store RuntimeData is authoritative, and
// the two are rebuilt from each other by the load and store notices.
template <class TData, class TList>
  requires std::derived_from<TList, SerializableNamedData<TData>> && std::default_initializable<TList>
class SerializableNamedList {
 public:
  using Predicate = std::function<bool(const TData&)>;

  virtual ~SerializableNamedList() = default;

  std::vector<TList> savedData;
  std::map<std::string, TData> RuntimeData;

  // Before a store: one fresh record per entry, in dictionary order.
  virtual void OnBeforeSerialize() {
    std::vector<TList> records;
    records.reserve(RuntimeData.size());
    for (const auto& [name, data] : RuntimeData) {
      TList record;
      record.Name = name;
      record.Data = data;
      records.push_back(std::move(record));
    }
    savedData = std::move(records);
  }

  // After a load: the first record of each name wins. When names repeated, an entry with the
  // empty name is added unless one exists, so the next store writes as many records as the
  // load found (stored lists depend on that count staying put).
  virtual void OnAfterDeserialize() {
    std::map<std::string, TData> loaded;
    for (const TList& record : savedData) loaded.try_emplace(record.Name, record.Data);
    RuntimeData = std::move(loaded);
    if (RuntimeData.size() < savedData.size() && !RuntimeData.contains(std::string())) {
      RuntimeData.emplace(std::string(), TData{});
    }
  }

  // The same two steps for serialisers that pass a context.
  template <class Context>
  void OnSerializing(const Context&) {
    OnBeforeSerialize();
  }
  template <class Context>
  void OnDeserialized(const Context&) {
    OnAfterDeserialize();
  }

  void SetData(const std::string& itemName, const TData& data) {
    if (IsRedundant(data)) {
      RuntimeData.erase(itemName);
      return;
    }
    RuntimeData.insert_or_assign(itemName, data);
  }

  // The type's default for an absent name.
  TData GetData(const std::string& itemName) const {
    auto it = RuntimeData.find(itemName);
    return it == RuntimeData.end() ? TData{} : it->second;
  }

  std::vector<std::string> GetValidNames(const Predicate& predicate = {}) const {
    std::vector<std::string> names;
    for (const auto& [name, data] : RuntimeData) {
      if (!predicate || predicate(data)) names.push_back(name);
    }
    return names;
  }

  std::vector<TData> GetValidDatas(const Predicate& predicate = {}) const {
    std::vector<TData> datas;
    for (const auto& [name, data] : RuntimeData) {
      if (!predicate || predicate(data)) datas.push_back(data);
    }
    return datas;
  }

  // False without a predicate, whatever the entries.
  bool IsAnyMatching(const Predicate& predicate) const {
    if (!predicate) return false;
    for (const auto& entry : RuntimeData) {
      if (predicate(entry.second)) return true;
    }
    return false;
  }

  // (name, data) pairs read from RuntimeData as the sequence advances (the map itself, by
  // reference: a ranges view of it does not build with every standard library and compiler).
  const std::map<std::string, TData>& Enumerate() const { return RuntimeData; }

 private:
  static bool IsRedundant(const TData& data) {
    if constexpr (std::is_base_of_v<ISerializableNamedDataRedundancy, TData>) {
      return data.IsDataRedundant();
    } else if constexpr (std::is_pointer_v<TData>) {
      using Pointee = std::remove_cv_t<std::remove_pointer_t<TData>>;
      if constexpr (std::is_polymorphic_v<Pointee>) {
        const auto* redundancy = dynamic_cast<const ISerializableNamedDataRedundancy*>(data);
        return redundancy != nullptr && redundancy->IsDataRedundant();
      }
      return false;
    } else {
      return false;
    }
  }
};

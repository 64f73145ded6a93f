#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

// The owned, ordered children of a transform, or the roots of a scene. Taking one out leaves
// a hole instead of moving the ones after it, so taking from a list of 50,000 costs what it
// costs from a list of ten; the holes are closed up once they outnumber the objects, or when
// an object is asked for by index. Each object keeps its slot, so it is found without a search.
class ChildList {
 public:
  ChildList() = default;
  ~ChildList();
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;

  int Count() const noexcept { return int(slots_.size() - holes_); }
  bool Empty() const noexcept { return Count() == 0; }
  // The object at `index` in order; null outside 0..Count()-1.
  SceneObject* At(int index) const;
  // Where `object` stands in order; -1 when it is not in this list.
  int IndexOf(const SceneObject& object) const;
  // The last object, null when empty.
  SceneObject* Back() const noexcept { return slots_.empty() ? nullptr : slots_.back().get(); }

  // Puts `object` at `index` in order; outside 0..Count()-1 it goes last.
  void Insert(std::unique_ptr<SceneObject> object, int index);
  // Takes `object` out and hands it over; null when it is not in this list.
  std::unique_ptr<SceneObject> Take(const SceneObject& object);
  // Moves the object at `from` to `to` (both in 0..Count()-1).
  void Move(int from, int to);
  // Destroys every object, the last first.
  void DestroyFromBack();
  // Destroys every object, the first first.
  void DestroyFromFront();

  // Visits the objects in order, passing over the holes.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SceneObject*;
    using difference_type = std::ptrdiff_t;
    using pointer = SceneObject* const*;
    using reference = SceneObject*;
    Iterator() = default;
    SceneObject* operator*() const noexcept { return at_->get(); }
    Iterator& operator++() noexcept {
      ++at_;
      Skip();
      return *this;
    }
    Iterator operator++(int) noexcept {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const noexcept { return at_ == other.at_; }

   private:
    friend class ChildList;
    using Slot = std::vector<std::unique_ptr<SceneObject>>::const_iterator;
    Iterator(Slot at, Slot end) : at_(at), end_(end) { Skip(); }
    void Skip() noexcept {
      while (at_ != end_ && *at_ == nullptr) ++at_;
    }
    Slot at_{};
    Slot end_{};
  };
  Iterator begin() const noexcept { return Iterator(slots_.begin(), slots_.end()); }
  Iterator end() const noexcept { return Iterator(slots_.end(), slots_.end()); }

 private:
  void Close() const;
  void Renumber(size_t from) const;

  // Mutable: closing the holes changes no object's place in order.
  mutable std::vector<std::unique_ptr<SceneObject>> slots_;
  mutable size_t holes_ = 0;
};

}  // namespace engine

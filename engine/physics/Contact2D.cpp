/*
 * Stores one contact's two colliders, their bodies and its points, with the first four points
 * inline and later ones in a vector. Contact() hides that split from readers.
 */
#include "engine/physics/Contact2D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"

namespace engine {

Shape2D* Contact2D::Collider() const noexcept { return collider_.Get(); }
Shape2D* Contact2D::OtherCollider() const noexcept { return otherCollider_.Get(); }
Body2D* Contact2D::Body() const noexcept { return body_.Get(); }
Body2D* Contact2D::OtherBody() const noexcept { return otherBody_.Get(); }

SceneObject* Contact2D::OtherObject() const noexcept {
  Shape2D* other = otherCollider_.Get();
  return other != nullptr ? &other->Object() : nullptr;
}

// The bodies are looked up now, so a collider attached to another body later does not change this
// contact.
void Contact2D::SetColliders(Shape2D* own, Shape2D* other) {
  collider_ = own;
  otherCollider_ = other;
  body_ = own != nullptr ? own->AttachedBody() : nullptr;
  otherBody_ = other != nullptr ? other->AttachedBody() : nullptr;
}

void Contact2D::AddPoint(ContactPoint2D p) {
  if (count_ < InlinePoints) {
    inline_[count_] = p;
  } else {
    more_.push_back(p);
  }
  ++count_;
}

ContactPoint2D Contact2D::Contact(int index) const noexcept {
  if (index < 0 || index >= count_) return {};
  // With six points, index 5 reads more_[1].
  return index < InlinePoints ? inline_[index] : more_[size_t(index - InlinePoints)];
}

int Contact2D::GetContacts(std::span<ContactPoint2D> buffer) const noexcept {
  // A short buffer gets the first points: six points and room for four copy four.
  const int n = std::min(int(buffer.size()), count_);
  for (int i = 0; i < n; ++i) buffer[size_t(i)] = Contact(i);
  return n;
}

}  // namespace engine

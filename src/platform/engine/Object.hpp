#pragma once
// Engine objects and the references to them. A reference reads as empty from the moment its
// object is destroyed; the object's memory itself goes at the end of the frame.
#include <memory>

namespace eng {

class Object;

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct Liveness {
  Object* object;
};

class Object {
 public:
  Object() : life_(std::make_shared<Liveness>(Liveness{this})) {}
  virtual ~Object() { life_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool alive() const { return life_->object != nullptr; }
  const std::shared_ptr<Liveness>& life() const { return life_; }

 protected:
  // Marks the object destroyed: every reference to it reads as empty from now on.
  void Kill() { life_->object = nullptr; }

 private:
  std::shared_ptr<Liveness> life_;
};

// A weak reference to an engine object of type T (a GameObject, Transform or component).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : life_(object ? object->life() : nullptr) {}

  T* get() const {
    if (!life_ || !life_->object) return nullptr;
    return static_cast<T*>(life_->object);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { life_.reset(); }

 private:
  std::shared_ptr<Liveness> life_;
};

}  // namespace eng

// Shared ownership of an object that counts its own owners, in one pointer.
// A grid holds tens of thousands of parameters, each sharing a definition and
// a text store with others: a pointer with a separate count block would make
// every parameter half as large again, and a large state load touches every
// one of them.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

// The owner count that a SharedRef keeps in its object. A copy of the object
// starts with no owners of its own.
class RefCounted {
 protected:
  constexpr RefCounted() = default;
  RefCounted(const RefCounted&) {}
  RefCounted& operator=(const RefCounted&) { return *this; }
  ~RefCounted() = default;

 private:
  template <typename T>
  friend class SharedRef;
  mutable std::atomic<int> owners_{0};
};

template <typename T>
class SharedRef {
 public:
  constexpr SharedRef() = default;
  SharedRef(const SharedRef& other) : object_(other.object_) { Retain(); }
  SharedRef(SharedRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  // A reference to U serves as one to T (to a const U, say).
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  SharedRef(const SharedRef<U>& other) : object_(other.object_) {
    Retain();
  }
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  SharedRef(SharedRef<U>&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~SharedRef() { Release(); }

  SharedRef& operator=(SharedRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // A new object, made from the arguments, with this reference its one owner.
  template <typename... Args>
  static SharedRef Make(Args&&... args) {
    return SharedRef(new T(std::forward<Args>(args)...));
  }

  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Whether this is the object's only owner, so that changing it shows nowhere else.
  bool IsOnlyOwner() const { return object_ && object_->owners_.load(std::memory_order_acquire) == 1; }

 private:
  template <typename U>
  friend class SharedRef;

  explicit SharedRef(T* object) : object_(object) { Retain(); }

  void Retain() const {
    if (object_) object_->owners_.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() {
    if (object_ && object_->owners_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object_;
  }

  T* object_ = nullptr;
};

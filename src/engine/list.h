#pragma once

#include <string>
#include <vector>

#include "engine/missing_reference.h"

namespace engine {

// A list field filled by the scene. Reading past its end is a missing
// reference, as a scene that is short of entries would be.
template <class T>
class List {
 public:
  List() = default;
  explicit List(const char* label) : label_(label) {}
  List(std::initializer_list<T> items) : items_(items) {}

  T& operator[](long i) { return items_[check(i)]; }
  const T& operator[](long i) const { return items_[check(i)]; }
  long size() const { return static_cast<long>(items_.size()); }
  bool empty() const { return items_.empty(); }
  void push_back(T v) { items_.push_back(std::move(v)); }
  void clear() { items_.clear(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }
  const char* label() const { return label_; }
  void setLabel(const char* label) { label_ = label; }

 private:
  std::size_t check(long i) const {
    if (i < 0 || i >= size()) {
      throw MissingReference(std::string(label_ ? label_ : "a list") + " has no element " +
                             std::to_string(i) + " (it holds " + std::to_string(size()) + ")");
    }
    return static_cast<std::size_t>(i);
  }

  std::vector<T> items_;
  const char* label_ = nullptr;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The persistent key-value store that holds a player's progress between runs.
// Integers and floats live under separate keys: an int and a float stored under
// the same name do not overwrite each other. An absent key reads 0. A NaN
// float is refused (with a warning) and the old value kept, since no file
// format can hold one faithfully.
class Store {
 public:
  virtual ~Store() = default;
  virtual std::int32_t getInt(const std::string& key) const = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  virtual float getFloat(const std::string& key) const = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  // Whether a key was ever written (for scenario checks of `absent`).
  virtual bool hasInt(const std::string& key) const = 0;
  virtual bool hasFloat(const std::string& key) const = 0;

  // Changes made between the two are kept together: all of them, or none when
  // the game dies or the disk fails half-way (a purchase is the lower purse
  // and the bus owned, never one without the other). Batches nest; the
  // outermost end commits. Use StoreBatch rather than calling these.
  virtual void beginBatch() {}
  virtual void endBatch() {}
  // False while changes are waiting for the disk (a full disk, a failing
  // file); they are tried again at the next change and before the store
  // closes, and the game tells the player meanwhile.
  virtual bool saving() const { return true; }
  // For a game about to close: tries what is waiting for the disk once more.
  // Empty when everything is in the file; else one line saying what could
  // not be saved, and why.
  virtual std::string saveBeforeClosing() { return {}; }
};

// Keeps every change made in its scope together (see Store::beginBatch).
class StoreBatch {
 public:
  explicit StoreBatch(Store& store) : store_(store) { store_.beginBatch(); }
  ~StoreBatch() { store_.endBatch(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  Store& store_;
};

}  // namespace engine

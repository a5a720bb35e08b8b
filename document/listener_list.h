// Any number of listeners for one kind of event. Subscribing gives an id to
// unsubscribe with; listeners are called in the order they subscribed. A
// copy of a list starts without listeners: listeners belong to an object's
// identity, not to its content.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vesk {

template <typename... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerList() = default;
  ListenerList(const ListenerList&) {}
  ListenerList& operator=(const ListenerList&) { return *this; }

  int Subscribe(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  // Unknown ids are ignored.
  void Unsubscribe(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
    }
  }
  // A listener may unsubscribe itself or others while it is being called;
  // the ones still subscribed after it are called.
  void Notify(Args... args) const {
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
      if (Subscribed(id)) listener(args...);
    }
  }
  bool Empty() const { return listeners_.empty(); }
  std::size_t Size() const { return listeners_.size(); }

 private:
  bool Subscribed(int id) const {
    for (const auto& entry : listeners_)
      if (entry.first == id) return true;
    return false;
  }
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace vesk

/*
 * Turns the touching pairs of a physics step into entries and exits by comparing them with the
 * step before. The calls go begin, touching once per meeting in whatever order, then end, which
 * sorts, drops duplicates and tells the world. Between steps before_ stays sorted and free of
 * duplicates, as the set differences and assume's search need.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "engine/world.h"

namespace platform {

void ContactTracker::begin() {
  now_.clear();
}

void ContactTracker::touching(engine::Ref<engine::GameObject> a, engine::Ref<engine::GameObject> b,
                              bool trigger, const engine::Collision& how) {
  Pair p;
  p.a = a;
  p.b = b;
  p.trigger = trigger;
  p.wheels = how.wheels;
  p.how = how;
  // The lower index goes first, so 7 meeting 3 and 3 meeting 7 are one pair; the normal flips to
  // stay as p.a sees it.
  if (a.index() > b.index()) {
    std::swap(p.a, p.b);
    p.how.normal = how.normal * -1.0f;
  }
  now_.push_back(p);
}

void ContactTracker::assume(engine::Ref<engine::GameObject> a, engine::Ref<engine::GameObject> b,
                            bool trigger, bool touching) {
  if (a.index() > b.index()) std::swap(a, b);
  Pair p;
  p.a = a;
  p.b = b;
  p.trigger = trigger;
  auto [from, to] = std::equal_range(before_.begin(), before_.end(), p);
  auto at = std::find(from, to, p);
  if (touching && at == to) before_.insert(to, p);
  if (!touching && at != to) before_.erase(at);
}

void ContactTracker::end(engine::World& world) {
  // Hardest meeting first within each pair, so that the one kept is the one told.
  std::sort(now_.begin(), now_.end(), [](const Pair& x, const Pair& y) {
    // Speeds 2 and 5 for one pair sort as 5, 2, and unique keeps the 5.
    if (x.key() != y.key()) return x < y;
    return x.how.speed > y.how.speed;
  });
  now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
  std::vector<Pair> entered, left;
  std::set_difference(now_.begin(), now_.end(), before_.begin(), before_.end(),
                      std::back_inserter(entered));
  std::set_difference(before_.begin(), before_.end(), now_.begin(), now_.end(),
                      std::back_inserter(left));
  // Swapped before sending, so that an assume made by a handler edits the set the next step
  // compares with.
  before_.swap(now_);
  // Handlers may switch things off or destroy them: each pair is checked as it comes.
  auto send = [&](const Pair& p, bool enter) {
    engine::GameObject* a = p.a.tryGet();
    engine::GameObject* b = p.b.tryGet();
    if (!a || !b) return;
    if (!enter && (!a->activeInHierarchy() || !b->activeInHierarchy())) return;
    if (p.trigger)
      world.sendTrigger(*a, *b, enter);
    else
      world.sendContact(*a, *b, enter, p.how);
  };
  for (const Pair& p : left) send(p, false);
  for (const Pair& p : entered) send(p, true);
}

}  // namespace platform

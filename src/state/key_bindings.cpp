/*
 * Turns the numbers stored for the player's keys into a full set with no key held twice, and
 * writes changes back. Reading goes from slot to store key to number to key name, and falls back
 * on the slot's default where a step finds nothing. Binding starts from that repaired set, not
 * from the raw numbers. Slot indexes and BoundKeys share the order of kKeySlots.
 */
#include "state/key_bindings.h"

#include <algorithm>

#include "engine/store/store.h"
#include "state/keys.h"

namespace state {

namespace {

struct KeyCode {
  std::int32_t code;
  std::string_view key;
};

// Single characters are stored as their character; the rest by a number of
// their own from 256. Numbers never change once a player may have stored them.
constexpr KeyCode kKeyCodes[] = {
    {'A', "A"},           {'B', "B"},          {'C', "C"},          {'D', "D"},
    {'E', "E"},           {'F', "F"},          {'G', "G"},          {'H', "H"},
    {'I', "I"},           {'J', "J"},          {'K', "K"},          {'L', "L"},
    {'M', "M"},           {'N', "N"},          {'O', "O"},          {'P', "P"},
    {'Q', "Q"},           {'R', "R"},          {'S', "S"},          {'T', "T"},
    {'U', "U"},           {'V', "V"},          {'W', "W"},          {'X', "X"},
    {'Y', "Y"},           {'Z', "Z"},          {'0', "0"},          {'1', "1"},
    {'2', "2"},           {'3', "3"},          {'4', "4"},          {'5', "5"},
    {'6', "6"},           {'7', "7"},          {'8', "8"},          {'9', "9"},
    {',', ","},           {'.', "."},          {'/', "/"},          {';', ";"},
    {'\'', "'"},          {'[', "["},          {']', "]"},          {'\\', "\\"},
    {'-', "-"},           {'=', "="},          {'`', "`"},          {' ', "Space"},
    {'\t', "Tab"},        {'\b', "Backspace"}, {127, "Delete"},     {256, "Up"},
    {257, "Down"},        {258, "Left"},       {259, "Right"},      {260, "Left Shift"},
    {261, "Right Shift"}, {262, "Left Ctrl"},  {263, "Right Ctrl"}, {264, "Left Alt"},
    {265, "Right Alt"},   {266, "CapsLock"},   {267, "Insert"},     {268, "Home"},
    {269, "End"},         {270, "PageUp"},     {271, "PageDown"},   {281, "F1"},
    {282, "F2"},          {283, "F3"},         {284, "F4"},         {285, "F5"},
    {286, "F6"},          {287, "F7"},         {288, "F8"},         {289, "F9"},
    {290, "F10"},         {292, "F12"},        {300, "Keypad 0"},   {301, "Keypad 1"},
    {302, "Keypad 2"},    {303, "Keypad 3"},   {304, "Keypad 4"},   {305, "Keypad 5"},
    {306, "Keypad 6"},    {307, "Keypad 7"},   {308, "Keypad 8"},   {309, "Keypad 9"},
    {310, "Keypad +"},    {311, "Keypad -"},   {312, "Keypad *"},   {313, "Keypad /"},
    {314, "Keypad ."},
};

// The slot must be a valid index, as nothing is checked here: 0 gives "keyDrive".
std::string storeKeyOf(int slot) {
  return keys::keyBinding(kKeySlots[slot].id);
}

}  // namespace

// The match is exact, so "a" finds nothing and gives 0, a code that no row uses.
std::int32_t keyCodeOf(std::string_view key) {
  for (const KeyCode& k : kKeyCodes)
    if (k.key == key) return k.code;
  return 0;
}

// The view points into the table's own text, so it stays valid after the call.
std::string_view keyOfCode(std::int32_t code) {
  for (const KeyCode& k : kKeyCodes)
    if (k.code == code) return k.key;
  return {};
}

// An id that is not found gives -1, which bindKey refuses.
int keySlotOf(std::string_view id) {
  for (int i = 0; i < kKeySlotCount; ++i)
    if (id == kKeySlots[i].id) return i;
  return -1;
}

BoundKeys boundKeysOf(const engine::Store& store) {
  BoundKeys keys;
  for (int i = 0; i < kKeySlotCount; ++i) {
    std::string key = storeKeyOf(i);
    // A missing number and one without a row, such as 291, both end as an empty view and so as the
    // default.
    std::string_view stored = store.hasInt(key) ? keyOfCode(store.getInt(key)) : "";
    keys[i] = stored.empty() ? kKeySlots[i].key : std::string(stored);
  }
  // A key held twice goes back to its defaults in every slot that holds it;
  // that can clash with another stored key, which then goes back too. The
  // defaults never clash, and a slot goes back at most once, so this ends.
  for (bool clash = true; clash;) {
    clash = false;
    for (int i = 0; i < kKeySlotCount; ++i) {
      // A copy, because the loop below may overwrite keys[i] while it still compares against this
      // key.
      const std::string key = keys[i];
      bool twice = false;
      for (int j = 0; j < kKeySlotCount; ++j)
        if (j != i && keys[j] == key) twice = true;
      if (!twice) continue;
      // The slot whose default this key is keeps it. With Drive and Drive2 both on "W", Drive goes
      // back to "Up"; a Brake stored as "Up" then clashes and goes back to "Down".
      for (int j = 0; j < kKeySlotCount; ++j)
        if (keys[j] == key && key != kKeySlots[j].key) {
          keys[j] = kKeySlots[j].key;
          // The default just restored may match a slot already passed, so another round is needed.
          clash = true;
        }
    }
  }
  return keys;
}

Rebind bindKey(engine::Store& store, int slot, std::string_view key) {
  Rebind r;
  if (slot < 0 || slot >= kKeySlotCount || keyCodeOf(key) == 0) {
    r.result = Rebind::Result::Refused;
    return r;
  }
  BoundKeys keys = boundKeysOf(store);
  // At most one other slot can match, since boundKeysOf leaves no key held twice.
  for (int i = 0; i < kKeySlotCount; ++i)
    if (i != slot && keys[i] == key) r.other = i;
  engine::StoreBatch batch(store);
  if (r.other >= 0) {
    r.result = Rebind::Result::Swapped;
    // The array still has the slot's old key. Binding Horn to "L" stores 72 (H) for Lights, then
    // 76 (L) for Horn.
    store.setInt(storeKeyOf(r.other), keyCodeOf(keys[slot]));
  }
  store.setInt(storeKeyOf(slot), keyCodeOf(key));
  return r;
}

void resetKeys(engine::Store& store) {
  engine::StoreBatch batch(store);
  // Defaults are written out as numbers, so each slot has a stored key afterwards.
  for (int i = 0; i < kKeySlotCount; ++i) store.setInt(storeKeyOf(i), keyCodeOf(kKeySlots[i].key));
}

// By default only Pause pairs two different names: it listens to "Escape" and sits on "P".
std::vector<engine::KeyMap::Binding> keyMapOf(const BoundKeys& keys) {
  std::vector<engine::KeyMap::Binding> map;
  map.reserve(keys.size());
  for (int i = 0; i < kKeySlotCount; ++i) map.push_back({kKeySlots[i].listensTo, keys[i]});
  return map;
}

}  // namespace state

// TSortedUniqueStringList: a text list kept sorted without regard to case, each text with an
// object. Adding a text that is already present (in any case) changes nothing, so the first
// object filed under a text keeps it. The list does not own its objects.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Text.h"

template <class T>
class TSortedUniqueStringList {
 public:
  struct TItem {
    std::string Key;
    T* Object = nullptr;
  };

  // False when the key was already present (the list is unchanged then).
  bool Add(std::string key, T* object) {
    const auto at = LowerBound(key);
    if (at != FItems.end() && text::EqualsNoCase(at->Key, key)) return false;
    FItems.insert(at, TItem{std::move(key), object});
    return true;
  }
  // The object filed under `key` (any case), or none.
  T* Find(std::string_view key) const {
    const auto at = LowerBound(key);
    return at != FItems.end() && text::EqualsNoCase(at->Key, key) ? at->Object : nullptr;
  }
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TItem& Item(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  typename std::vector<TItem>::const_iterator LowerBound(std::string_view key) const {
    return std::lower_bound(FItems.begin(), FItems.end(), key,
                            [](const TItem& item, std::string_view k) { return text::LessNoCase{}(item.Key, k); });
  }

  std::vector<TItem> FItems;
};

/*
 * Keeps the menu's items in display order and looks them up by position. Insertion ends in the
 * pointer form of AddItem, and the text getters go through the bounds-checked GetItem, so a bad
 * index gives an empty text.
 */
#include "kit/IPopupMenu.h"

#include <algorithm>
#include <cstdio>

IPopupMenu::~IPopupMenu() {
  for (IPopupMenuItem* item : items_) delete item;
}

IPopupMenuItem* IPopupMenu::AddItem(IPopupMenuItem* item, int index) {
  if (!item) return nullptr;
  if (index == -1) {
    items_.push_back(item);
  } else {
    // In a menu of three items, -5 lands at 0 and 99 at 3, the end.
    const int at = std::clamp(index, 0, GetNItems());
    items_.insert(items_.begin() + at, item);
  }
  return item;
}

IPopupMenuItem* IPopupMenu::AddSeparator(int index) {
  return AddItem(new IPopupMenuItem("", IPopupMenuItem::kSeparator), index);
}

IPopupMenuItem* IPopupMenu::GetItem(int index) const {
  return (index >= 0 && index < GetNItems()) ? items_[index] : nullptr;
}

const char* IPopupMenu::GetItemText(int index) const {
  const IPopupMenuItem* item = GetItem(index);
  return item ? item->GetText() : "";
}

std::string IPopupMenu::GetDisplayedText(int index) const {
  const IPopupMenuItem* item = GetItem(index);
  if (!item) return "";
  static const char* const formats[] = {nullptr, "%1d: %s", "%02d: %s", "%03d: %s"};
  // SetPrefix keeps prefix_ within the table, and this return keeps its null first entry from
  // being used.
  if (prefix_ == kNoPrefix || item->GetIsSeparator()) return item->GetText();
  // Measures first: index 4 with two digits and the text Saw gives "05: Saw", length 7.
  const int length = std::snprintf(nullptr, 0, formats[prefix_], index + 1, item->GetText());
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, formats[prefix_], index + 1, item->GetText());
  return text;
}

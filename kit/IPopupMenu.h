// A menu as data; the window shows it and records the chosen item.
#pragma once

#include <string>
#include <vector>

class IPopupMenu;

class IPopupMenuItem {
 public:
  enum Flags { kNoFlags = 0, kDisabled = 1, kTitle = 2, kChecked = 4, kSeparator = 8 };

  explicit IPopupMenuItem(const char* text, int flags = kNoFlags) : text_(text ? text : ""), flags_(flags) {}
  // submenu stays owned by whoever made it.
  IPopupMenuItem(const char* text, IPopupMenu* submenu) : text_(text ? text : ""), submenu_(submenu) {}

  const char* GetText() const { return text_.c_str(); }
  void SetText(const char* text) { text_ = text ? text : ""; }
  IPopupMenu* GetSubmenu() const { return submenu_; }
  void SetSubmenu(IPopupMenu* submenu) { submenu_ = submenu; }
  int GetFlags() const { return flags_; }
  bool GetEnabled() const { return !(flags_ & kDisabled); }
  bool GetChecked() const { return flags_ & kChecked; }
  bool GetIsTitle() const { return flags_ & kTitle; }
  bool GetIsSeparator() const { return flags_ & kSeparator; }
  void SetEnabled(bool enabled) { SetFlag(kDisabled, !enabled); }
  void SetChecked(bool checked) { SetFlag(kChecked, checked); }
  void SetTitle(bool title) { SetFlag(kTitle, title); }

 private:
  void SetFlag(int flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }

  std::string text_;
  IPopupMenu* submenu_ = nullptr;
  int flags_ = kNoFlags;
};

class IPopupMenu {
 public:
  // Numbering shown before each item text, counting from 1 within the menu.
  enum Prefix { kNoPrefix = 0, kOneDigit, kTwoDigits, kThreeDigits };

  IPopupMenu() = default;
  ~IPopupMenu();  // deletes the items, not their submenus
  IPopupMenu(const IPopupMenu&) = delete;
  IPopupMenu& operator=(const IPopupMenu&) = delete;

  // Takes ownership; index -1 appends, others insert at index clamped to
  // 0..count. Answers the item.
  IPopupMenuItem* AddItem(IPopupMenuItem* item, int index = -1);
  IPopupMenuItem* AddItem(const char* text, int index = -1) { return AddItem(new IPopupMenuItem(text), index); }
  IPopupMenuItem* AddItem(const char* text, IPopupMenu* submenu, int index = -1) {
    return AddItem(new IPopupMenuItem(text, submenu), index);
  }
  IPopupMenuItem* AddSeparator(int index = -1);

  int GetNItems() const { return static_cast<int>(items_.size()); }
  IPopupMenuItem* GetItem(int index) const;
  const char* GetItemText(int index) const;
  void SetPrefix(int prefix) { prefix_ = (prefix >= kNoPrefix && prefix <= kThreeDigits) ? prefix : kNoPrefix; }
  int GetPrefix() const { return prefix_; }
  // The item text as shown, with its number when the menu numbers its items.
  std::string GetDisplayedText(int index) const;

  int GetChosenItemIdx() const { return chosenItemIndex_; }
  void SetChosenItemIdx(int index) { chosenItemIndex_ = index; }

 private:
  int prefix_ = kNoPrefix;
  int chosenItemIndex_ = -1;
  std::vector<IPopupMenuItem*> items_;
};

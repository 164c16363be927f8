// Which page of the detail panel shows: each control of the panel carries
// one of these rules, evaluated at every redraw, so selecting another cell
// or turning a page never rebuilds the panel.
#pragma once

#include <functional>

namespace gridlark {

class Gridlark;

using DetailPageRule = std::function<bool()>;

struct DetailPageRules {
  explicit DetailPageRules(Gridlark* owner) : owner(owner) {}

  bool isSlotPage(int page) const;
  bool isScene() const;
  // Any group, the scene group included.
  bool isAnyGroup() const;
  // A group other than the scene group.
  bool isGroupColumn() const;
  bool isLocalSettingsPage(int page) const;
  bool isLocalSettings() const;
  bool isPreferences() const;
  bool isAbout() const;

  DetailPageRule slotPage(int page) const;
  DetailPageRule group() const;
  DetailPageRule localPage(int page) const;
  DetailPageRule localNotFirst() const;
  DetailPageRule localNotLast() const;
  DetailPageRule preferences() const;
  DetailPageRule about() const;
  // A slot on its first page, a scene, or a group (the scene group included).
  DetailPageRule cellTrigger() const;
  DetailPageRule localOrSlotFirstPage() const;
  DetailPageRule localOrSlotFirstPageOrScene() const;

  Gridlark* owner;
};

}  // namespace gridlark

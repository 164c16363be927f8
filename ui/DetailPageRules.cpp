/*
 * Answers which page the detail panel shows by testing the kind of the selected cell and, for
 * slots and local settings, a page number. The direct tests ask the owner at the moment of the
 * call; the other methods wrap them in functions to be evaluated later. Nothing is cached, so a
 * stored rule follows the selection, and the owner must outlive it.
 */
#include "ui/DetailPageRules.h"

#include "core/Cell.h"
#include "core/Gridlark.h"

namespace gridlark {

namespace {

constexpr int kFirstPage = 0;
constexpr int kLastLocalSettingsPage = 2;

}  // namespace

bool DetailPageRules::isSlotPage(int page) const {
  // The page number alone does not say that a slot is selected, so both tests are needed.
  return isCellOfKind(owner->getSelectedCell(), Cell::kSlot) && owner->getSlotSettingsPage() == page;
}

bool DetailPageRules::isScene() const { return isCellOfKind(owner->getSelectedCell(), Cell::kScene); }

bool DetailPageRules::isAnyGroup() const { return isCellOfKind(owner->getSelectedCell(), Cell::kGroup); }

bool DetailPageRules::isGroupColumn() const {
  return isAnyGroup() && owner->getSelectedGroup() != owner->getSceneGroup();
}

bool DetailPageRules::isLocalSettingsPage(int page) const {
  return isLocalSettings() && owner->getLocalSettingsPage() == page;
}

bool DetailPageRules::isLocalSettings() const {
  return isCellOfKind(owner->getSelectedCell(), Cell::kLocalSettingsPage);
}

bool DetailPageRules::isPreferences() const { return isCellOfKind(owner->getSelectedCell(), Cell::kPreferencesPage); }

bool DetailPageRules::isAbout() const { return isCellOfKind(owner->getSelectedCell(), Cell::kAboutPage); }

DetailPageRule DetailPageRules::slotPage(int page) const {
  // Captures a copy of the struct, not this, so the rule stays valid after the object that made it
  // is gone.
  return [rules = *this, page] { return rules.isSlotPage(page); };
}

DetailPageRule DetailPageRules::group() const {
  return [rules = *this] { return rules.isGroupColumn(); };
}

DetailPageRule DetailPageRules::localPage(int page) const {
  return [rules = *this, page] { return rules.isLocalSettingsPage(page); };
}

DetailPageRule DetailPageRules::localNotFirst() const {
  // The first test is needed because a selected slot, for example, is also not on the first local
  // page.
  return [rules = *this] { return rules.isLocalSettings() && !rules.isLocalSettingsPage(kFirstPage); };
}

DetailPageRule DetailPageRules::localNotLast() const {
  return [rules = *this] { return rules.isLocalSettings() && !rules.isLocalSettingsPage(kLastLocalSettingsPage); };
}

DetailPageRule DetailPageRules::preferences() const {
  return [rules = *this] { return rules.isPreferences(); };
}

DetailPageRule DetailPageRules::about() const {
  return [rules = *this] { return rules.isAbout(); };
}

DetailPageRule DetailPageRules::cellTrigger() const {
  // A slot on page 1 is left out, as its trigger is set on page 0.
  return [rules = *this] { return rules.isSlotPage(kFirstPage) || rules.isScene() || rules.isAnyGroup(); };
}

DetailPageRule DetailPageRules::localOrSlotFirstPage() const {
  return [rules = *this] { return rules.isLocalSettingsPage(kFirstPage) || rules.isSlotPage(kFirstPage); };
}

DetailPageRule DetailPageRules::localOrSlotFirstPageOrScene() const {
  return [rules = *this] {
    return rules.isLocalSettingsPage(kFirstPage) || rules.isSlotPage(kFirstPage) || rules.isScene();
  };
}

}  // namespace gridlark

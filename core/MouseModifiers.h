// Modifier keys as REAPER numbers them (a bit set: 1 shift, 2 control,
// 4 alt) and as the plug-in kit's mouse-modifier record holds them (fields
// L, R, S, C, A: left and right button, shift, control, alt).
//
// The record is a template parameter so that these helpers serve any record
// with those fields.
#pragma once

namespace gridlark {

inline constexpr int kReaperShift = 1;
inline constexpr int kReaperControl = 2;
inline constexpr int kReaperAlt = 4;

// The first REAPER modifier number 0..7 whose item-context mouse action
// (GetMouseModifier "MM_CTX_ITEM") is `action`; `defaultFlags` when none is.
int findMouseModifierFlags(const char* action, int defaultFlags);
// The modifiers of REAPER's item-drag copy ("2", control by default).
int getItemCopyModifierFlags();
// The modifiers of REAPER's pooled item-drag copy ("39", shift, control and alt by default).
int getItemPooledCopyModifierFlags();

// A record with no buttons and the keys of a REAPER modifier number.
template <class MouseMod>
MouseMod makeMouseMod(int flags) {
  MouseMod mod{};
  mod.L = false;
  mod.R = false;
  mod.S = (flags & kReaperShift) != 0;
  mod.C = (flags & kReaperControl) != 0;
  mod.A = (flags & kReaperAlt) != 0;
  return mod;
}

// Shift, control and alt equal; buttons ignored.
template <class MouseMod>
bool modifierKeysEqual(const MouseMod& a, const MouseMod& b) {
  return a.S == b.S && a.C == b.C && a.A == b.A;
}

template <class MouseMod>
MouseMod getItemCopyModifiers() {
  return makeMouseMod<MouseMod>(getItemCopyModifierFlags());
}

template <class MouseMod>
MouseMod getItemPooledCopyModifiers() {
  return makeMouseMod<MouseMod>(getItemPooledCopyModifierFlags());
}

}  // namespace gridlark

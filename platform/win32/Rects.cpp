/*
 * Rectangle helpers that work only on the caller's structures, so they take no guard. Null
 * pointers are answered with FALSE, except in IsRectEmpty, where null counts as empty.
 */
#include "platform/win32/Win32State.h"

using namespace win32sim;

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = makeRect(left, top, right, bottom);
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
  if (!rect) return FALSE;
  *rect = RECT{};
  return TRUE;
}

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || rectIsEmpty(*rect) ? TRUE : FALSE; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT pt) {
  if (!rect) return FALSE;
  // The right and bottom edges are outside: a rectangle from 0 to 10 holds 0 to 9.
  return pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom ? TRUE : FALSE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  // Both sides move, so 10 to 20 with dx = 3 becomes 7 to 23. Negative amounts shrink the
  // rectangle.
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  *dst = intersection(*a, *b);
  // FALSE here reports an empty result, and dst has been written all the same.
  return rectIsEmpty(*dst) ? FALSE : TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  *dst = bounds(*a, *b);
  return rectIsEmpty(*dst) ? FALSE : TRUE;
}

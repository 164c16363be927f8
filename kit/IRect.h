// A rectangle in window pixels; right and bottom edges are exclusive.
#pragma once

#include <algorithm>

struct IRect {
  int L = 0, T = 0, R = 0, B = 0;

  IRect() = default;
  IRect(int l, int t, int r, int b) : L(l), T(t), R(r), B(b) {}

  int W() const { return R - L; }
  int H() const { return B - T; }
  float MW() const { return 0.5f * static_cast<float>(L + R); }
  float MH() const { return 0.5f * static_cast<float>(T + B); }

  bool Empty() const { return L == 0 && T == 0 && R == 0 && B == 0; }
  void Clear() { *this = IRect(); }

  bool operator==(const IRect& other) const = default;

  bool Contains(int x, int y) const { return !Empty() && x >= L && x < R && y >= T && y < B; }

  // Rectangles that touch at this one's right or bottom edge count as
  // intersecting, which keeps neighbours of a dirty control in the redraw.
  bool Intersects(const IRect& other) const {
    return !Empty() && !other.Empty() && R >= other.L && L < other.R && B >= other.T && T < other.B;
  }

  IRect Intersect(const IRect& other) const {
    if (!Intersects(other)) return IRect();
    return IRect(std::max(L, other.L), std::max(T, other.T), std::min(R, other.R), std::min(B, other.B));
  }

  IRect Union(const IRect& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return IRect(std::min(L, other.L), std::min(T, other.T), std::max(R, other.R), std::max(B, other.B));
  }
};

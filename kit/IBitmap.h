// An image of one or more frames, shared through the bitmap cache. Frames are
// stacked vertically, or side by side when framesAreHorizontal is set.
#pragma once

class LICE_IBitmap;

struct IBitmap {
  LICE_IBitmap* mData = nullptr;  // null when the image could not be loaded
  int W = 0;
  int H = 0;
  int N = 1;  // frames
  bool mFramesAreHorizontal = false;

  IBitmap() = default;
  IBitmap(LICE_IBitmap* data, int w, int h, int n = 1, bool framesAreHorizontal = false)
      : mData(data), W(w), H(h), N(n), mFramesAreHorizontal(framesAreHorizontal) {}

  // A bitmap that claims fewer than one frame still shows its one image.
  int Frames() const { return N < 1 ? 1 : N; }
  int FrameWidth() const { return mFramesAreHorizontal ? W / Frames() : W; }
  int FrameHeight() const { return mFramesAreHorizontal ? H : H / Frames(); }
};

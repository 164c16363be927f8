// How a drawing primitive mixes its colour or bitmap into the surface.
#pragma once

struct IChannelBlend {
  enum EBlendMethod { kBlendNone = 0, kBlendClobber, kBlendAdd, kBlendColorDodge };

  int mMethod = kBlendNone;
  float mWeight = 1.0f;

  IChannelBlend() = default;
  explicit IChannelBlend(int method, float weight = 1.0f) : mMethod(method), mWeight(weight) {}
};

// The weight of a grayed-out control's drawing.
constexpr float kGrayedWeight = 0.25f;

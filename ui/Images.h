// The GUI's images: PNG resources of the deliverable, by resource number,
// with the names that mark them as PNG.
#pragma once

struct IBitmap;

namespace gridlark {

class Gridlark;

struct ImageResource {
  int id;
  const char* name;
};

inline constexpr ImageResource kDropDownImage{109, "img/DropDownButton.png"};
inline constexpr ImageResource kLogoImage{117, "img/Logo.png"};
inline constexpr ImageResource kSliderArrowLeftImage{119, "img/SliderArrowLeft.png"};
inline constexpr ImageResource kSliderArrowRightImage{120, "img/SliderArrowRight.png"};
inline constexpr ImageResource kBroomOnImage{121, "img/BroomOnButton.png"};
inline constexpr ImageResource kBroomOffImage{122, "img/BroomOffButton.png"};
inline constexpr ImageResource kTempoOnImage{123, "img/TempoOnButton.png"};
inline constexpr ImageResource kTempoOffImage{124, "img/TempoOffButton.png"};
inline constexpr ImageResource kTempoOffDisabledImage{125, "img/TempoOffDisabledButton.png"};
inline constexpr ImageResource kTextFieldImage{126, "img/TextField.png"};
inline constexpr ImageResource kMinusImage{127, "img/MinusButton.png"};
inline constexpr ImageResource kPlusImage{128, "img/PlusButton.png"};
inline constexpr ImageResource kFullScreenOnImage{133, "img/FullScreenOnButton.png"};
inline constexpr ImageResource kFullScreenOffImage{134, "img/FullScreenOffButton.png"};

// One frame, through the plug-in's graphics object and the shared bitmap
// cache; an empty bitmap when the plug-in has no graphics object or the
// image is missing.
IBitmap loadImage(Gridlark* owner, const ImageResource& image);

}  // namespace gridlark

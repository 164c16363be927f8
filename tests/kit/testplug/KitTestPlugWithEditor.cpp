/*
 * Builds the test plug-in's editor in its constructor. The base class has set the parameters by
 * then, so the controls can show the current mode and gain. The controls are attached from back to
 * front and the finished GUI is handed over with AttachGraphics.
 */
#include "tests/kit/testplug/KitTestPlugWithEditor.h"

#include "kit/IBitmapControl.h"
#include "kit/IGraphicsWin.h"
#include "kit/IPanelControl.h"
#include "kit/ISwitchControl.h"
#include "kit/ITextControl.h"
#include "tests/kit/testplug/KitTestPlugImages.h"

namespace {

const IColor kBackground(255, 36, 40, 48);
const IColor kTrack(255, 60, 66, 78);
const IColor kGainColor(255, 90, 170, 230);
const IColor kLabel(255, 220, 224, 232);

// Looks the module up by the address of this function, which gives the library holding the code
// and not the host's executable. The reference count is left alone, so nothing has to be released.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &module);
  return module;
}

IText LabelStyle(int size, int style = IText::kStyleNormal) {
  IText text(size, kLabel, nullptr, style, IText::kAlignNear);
  return text;
}

}  // namespace

KitTestPlugWithEditor::KitTestPlugWithEditor(audioMasterCallback hostCallback) : KitTestPlug(hostCallback) {
  // Has to come before LoadIBitmap below, which fetches the switch image by its id.
  kittestplug::RegisterImages();
  auto* gui = new IGraphicsWin(this, kWidth, kHeight, 50);
  gui->SetHInstance(ThisModule());

  // The background covers the whole editor, so it goes first and the rest is drawn over it.
  gui->AttachControl(new IPanelControl(this, IRect(0, 0, kWidth, kHeight), kBackground));
  gui->AttachControl(new ITextControl(this, IRect(20, 14, 340, 36), LabelStyle(18, IText::kStyleBold), "Kit Test Plug"));

  const IBitmap lamp = gui->LoadIBitmap(kittestplug::kSwitchImageId, kittestplug::kSwitchImageName, 3);
  auto* modeSwitch = new ISwitchControl(this, kSwitchX, kSwitchY, kMode, lamp);
  gui->AttachControl(modeSwitch);
  char modeName[IParam::kDisplaySize] = "";
  GetParam(kMode)->GetDisplayForHost(modeName);
  auto* modeText = new ITextControl(this, IRect(80, 64, 180, 84), LabelStyle(14), modeName);
  gui->AttachControl(modeText);
  // Links the text to the switch, so that it can show the name of the mode chosen.
  modeSwitch->SetValDisplayControl(modeText);

  gui->AttachControl(new ITextControl(this, IRect(kGainBarL, 44, kGainBarR, 62), LabelStyle(13), "Gain"));
  gui->AttachControl(new IPanelControl(this, IRect(kGainBarL, kGainBarT, kGainBarR, kGainBarB), kTrack));
  // The bar is 340 - 200 = 140 pixels wide. Gain 1.0 in a range from 0 to 2 is 0.5, so the fill is
  // 70 pixels and ends at 270.
  const int fill = static_cast<int>((kGainBarR - kGainBarL) * GetParam(kGain)->GetNormalized());
  gui->AttachControl(new IPanelControl(this, IRect(kGainBarL, kGainBarT, kGainBarL + fill, kGainBarB), kGainColor));

  AttachGraphics(gui);
}

/*
 * Opens the parameter's prompt on a click, then marks the control dirty.
 */
#include "kit/ISwitchPopUpControl.h"

void ISwitchPopUpControl::OnMouseDown(int, int, const IMouseMod&) {
  PromptUserInput();
  SetDirty(true);
}

// Engine operations without effect until the clip engine arrives: the audio
// block passes the kit's default, and launching, transport handling and
// item clean-up do nothing yet.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  IPlugBase::ProcessDoubleReplacing(inputs, outputs, nFrames);
}
void Gridlark::Reset() {}
void Gridlark::OnIdle() {}
void Gridlark::OnGUITick(IRect&) {}
void Gridlark::stopSlot(Slot*) {}
void Gridlark::deletePendingItems() {}
void Gridlark::endTempoDetection() {}

}  // namespace gridlark

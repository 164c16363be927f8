// The text size of grid buttons, which grows with the cells in full-screen
// mode: 12 at the normal cell size.
#pragma once

namespace gridlark {

int gridButtonTextSize(int mainButtonWidth, int rowHeight);

}  // namespace gridlark

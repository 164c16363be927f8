#pragma once

#include <string>

namespace gridlark {

// "C-1" for note 0 up to "G9" for note 127, sharps only; "-" outside 0..127.
std::string getMidiNoteName(int note);

}  // namespace gridlark

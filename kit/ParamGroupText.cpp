/*
 * Keeps at most 63 characters, leaving room for a name's terminator.
 */
#include "kit/ParamGroupText.h"

#include "kit/TextBuffer.h"

ParamGroupText::ParamGroupText(std::string_view text) : text_(text.substr(0, kit::kParamNameSize - 1)) {}

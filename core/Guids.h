#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/reaper/ReaperTypes.h"

namespace gridlark {

// All sixteen bytes equal; two null pointers are equal, a null and a GUID are not.
bool guidsEqual(const GUID* a, const GUID* b);
// All sixteen bytes zero; a null pointer counts as the null GUID.
bool isNullGuid(const GUID* guid);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal, as
// REAPER writes a GUID; made here, since a saved grid writes thousands.
std::string guidTextWithBraces(const GUID& guid);
// The same into a buffer, without an allocation: the text and its terminator.
constexpr std::size_t kGuidTextWithBracesLength = 38;
using GuidTextWithBraces = char[kGuidTextWithBracesLength + 1];
void writeGuidTextWithBraces(const GUID& guid, GuidTextWithBraces& text);

// Reads a text of exactly that form (either case); false, with `guid`
// unchanged, for any other text, which is left to REAPER's stringToGuid.
bool readGuidTextWithBraces(std::string_view text, GUID* guid);

// Gives every "key {GUID}" in the chunk text a new GUID, so that a copied
// chunk does not share identities with its original. The old GUID is
// replaced up to its closing brace, within its line; a GUID that lacks its
// closing brace is replaced up to the end of its line.
void regenerateChunkGuids(std::string& text, const std::string& key);

}  // namespace gridlark

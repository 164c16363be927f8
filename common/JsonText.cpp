/*
 * Parses JSON text, turning only std::overflow_error into a returned reason; other exceptions
 * reach the caller.
 */
#include "common/JsonText.h"

#include <stdexcept>

namespace gridlark {

std::string parseJsonText(picojson::value& value, const std::string& text) {
  try {
    return picojson::parse(value, text);
  } catch (const std::overflow_error&) {
    return "a number out of range";
  }
}

}  // namespace gridlark

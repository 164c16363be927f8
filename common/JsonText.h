// Parsing of JSON text with picojson, whose refusal of a number beyond a
// double's range comes as an exception with an empty text rather than as a
// parse error; callers get one reason for either.
#pragma once

#include <picojson.h>

#include <string>

namespace gridlark {

// Parses the text into `value`: empty when it is one JSON value, else the reason.
std::string parseJsonText(picojson::value& value, const std::string& text);

}  // namespace gridlark

// Ini files as Win32 reads and writes them: sections and keys match without
// regard to case, the first of duplicated sections or keys wins, and every
// call goes to the file itself (no cache), so that other readers see each
// write at once.
//
// Values come back trimmed: blanks around a value are dropped, and a value
// enclosed in a matching pair of double or single quotes loses the quotes.
// Win32 does the same, and callers that compare values (for example the bridge
// setting "0 -1") rely on it.
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// Built by appending: g++ 12 warns falsely about "[" + std::string(...).
std::string sectionHeader(LPCSTR section) {
  std::string header(1, '[');
  header += section;
  header += ']';
  return header;
}


struct IniFile {
  std::vector<std::string> lines;
  bool crlf = true;  // Win32 writes CR LF; an existing file keeps its own style
  bool exists = false;
};

std::string trimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string unquote(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

IniFile load(const std::string& path) {
  IniFile file;
  std::ifstream in(path, std::ios::binary);
  if (!in) return file;
  file.exists = true;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string content = buffer.str();
  file.crlf = content.find('\n') == std::string::npos || content.find("\r\n") != std::string::npos;
  std::string line;
  std::istringstream lines(content);
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    file.lines.push_back(line);
  }
  return file;
}

bool save(const std::string& path, const IniFile& file) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const char* end = file.crlf ? "\r\n" : "\n";
  for (const auto& line : file.lines) out << line << end;
  return static_cast<bool>(out.flush());
}

bool sectionName(const std::string& line, std::string& name) {
  const std::string trimmed = trimBlanks(line);
  if (trimmed.empty() || trimmed.front() != '[') return false;
  const auto close = trimmed.find(']');
  name = trimBlanks(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

bool keyAndValue(const std::string& line, std::string& key, std::string& value) {
  const auto equals = line.find('=');
  if (equals == std::string::npos) return false;
  key = trimBlanks(line.substr(0, equals));
  value = line.substr(equals + 1);
  return !key.empty();
}

// Lines of the first section of that name: [first, last) after its header;
// the header's index in `header`. False when there is no such section.
bool findSection(const IniFile& file, const std::string& section, size_t& header, size_t& first, size_t& last) {
  for (size_t i = 0; i < file.lines.size(); ++i) {
    std::string name;
    if (!sectionName(file.lines[i], name) || !sameTextIgnoringCase(name, section)) continue;
    header = i;
    first = i + 1;
    last = first;
    while (last < file.lines.size() && !sectionName(file.lines[last], name)) ++last;
    return true;
  }
  return false;
}

bool findKey(const IniFile& file, size_t first, size_t last, const std::string& wanted, size_t& index,
             std::string& value) {
  for (size_t i = first; i < last; ++i) {
    std::string key;
    if (keyAndValue(file.lines[i], key, value) && sameTextIgnoringCase(key, wanted)) {
      index = i;
      return true;
    }
  }
  return false;
}

// Copies a list of NUL-terminated names, ending with one more NUL; a list that
// does not fit is cut and still ends with two NULs, and answers size - 2.
DWORD copyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
  if (size < 2) {
    if (size == 1) buffer[0] = '\0';
    return 0;
  }
  DWORD used = 0;
  for (const auto& name : names) {
    for (char c : name) {
      if (used >= size - 2) {
        buffer[size - 2] = '\0';
        buffer[size - 1] = '\0';
        return size - 2;
      }
      buffer[used++] = c;
    }
    if (used >= size - 2) {
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    buffer[used++] = '\0';
  }
  buffer[used] = '\0';
  return used;
}

DWORD copyValue(const std::string& value, char* buffer, DWORD size) {
  return static_cast<DWORD>(copyToBuffer(value, buffer, static_cast<int>(size)));
}

std::string trimTrailingBlanks(const char* text) {
  std::string value = text ? text : "";
  const auto last = value.find_last_not_of(" \t");
  value.erase(last == std::string::npos ? 0 : last + 1);
  return value;
}

}  // namespace

}  // namespace win32sim

using namespace win32sim;

namespace {

// The narrow form's work, with the file named as the host's file system names it.
DWORD readProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                        const std::string* hostPath) {
  if (!returned || size == 0) return 0;
  const std::string fallback = trimTrailingBlanks(defaultValue);
  if (!hostPath) return copyValue(fallback, returned, size);
  Guard guard;
  const IniFile file = load(*hostPath);
  if (!file.exists) SetLastError(ERROR_FILE_NOT_FOUND);
  if (!section) {
    std::vector<std::string> names;
    for (const auto& line : file.lines) {
      std::string name;
      if (sectionName(line, name)) names.push_back(name);
    }
    return copyList(names, returned, size);
  }
  size_t header = 0, first = 0, last = 0;
  const bool hasSection = findSection(file, section, header, first, last);
  if (!key) {
    std::vector<std::string> keys;
    for (size_t i = first; hasSection && i < last; ++i) {
      std::string name, value;
      if (keyAndValue(file.lines[i], name, value)) keys.push_back(name);
    }
    return copyList(keys, returned, size);
  }
  size_t index = 0;
  std::string value;
  if (hasSection && findKey(file, first, last, key, index, value)) {
    return copyValue(unquote(trimBlanks(value)), returned, size);
  }
  return copyValue(fallback, returned, size);
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                               LPCSTR fileName) {
  const std::string path = fileName ? toHostPath(utf8FromAnsi(fileName).c_str()) : std::string();
  return readProfileString(section, key, defaultValue, returned, size, fileName ? &path : nullptr);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  char buffer[256];
  const char marker[] = "\x01missing";
  GetPrivateProfileStringA(section, key, marker, buffer, sizeof buffer, fileName);
  if (std::string(buffer) == marker) return static_cast<UINT>(defaultValue);
  // The leading decimal number of the value; none reads as 0.
  const char* text = buffer;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  long long value = 0;
  while (*text >= '0' && *text <= '9') {
    value = value * 10 + (*text++ - '0');
    if (value > 0xFFFFFFFFLL) break;
  }
  return static_cast<UINT>(negative ? -value : value);
}

namespace {

BOOL writeProfileString(LPCSTR section, LPCSTR key, LPCSTR value, const std::string* hostPath) {
  if (!section) return !key && !value ? TRUE : FALSE;  // all null: flush, nothing cached here
  if (!hostPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard guard;
  const std::string& path = *hostPath;
  IniFile file = load(path);
  if ((!key || !value) && !file.exists) return TRUE;  // nothing to delete
  size_t header = 0, first = 0, last = 0;
  const bool hasSection = findSection(file, section, header, first, last);
  if (!key) {
    if (hasSection)
      file.lines.erase(file.lines.begin() + static_cast<ptrdiff_t>(header),
                       file.lines.begin() + static_cast<ptrdiff_t>(last));
  } else {
    size_t index = 0;
    std::string old;
    const bool hasKey = hasSection && findKey(file, first, last, key, index, old);
    if (!value) {
      if (hasKey) file.lines.erase(file.lines.begin() + static_cast<ptrdiff_t>(index));
    } else if (hasKey) {
      file.lines[index] = std::string(key) + "=" + value;
    } else if (hasSection) {
      size_t insertAt = last;
      while (insertAt > first && trimBlanks(file.lines[insertAt - 1]).empty()) --insertAt;
      file.lines.insert(file.lines.begin() + static_cast<ptrdiff_t>(insertAt), std::string(key) + "=" + value);
    } else {
      file.lines.push_back(sectionHeader(section));
      file.lines.push_back(std::string(key) + "=" + value);
    }
  }
  if (!save(path, file)) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  const std::string path = fileName ? toHostPath(utf8FromAnsi(fileName).c_str()) : std::string();
  return writeProfileString(section, key, value, fileName ? &path : nullptr);
}

namespace {

// A wide argument as the file keeps it (code page 1252); null stays null.
struct AnsiArgument {
  explicit AnsiArgument(LPCWSTR wide) : given(wide != nullptr), text(given ? ansiFromUtf8(utf8FromWide(wide)) : "") {}
  LPCSTR get() const { return given ? text.c_str() : nullptr; }
  bool given;
  std::string text;
};

std::string hostPathOfWide(LPCWSTR fileName) {
  return fileName ? toHostPath(utf8FromWide(fileName).c_str()) : std::string();
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR returned, DWORD size,
                               LPCWSTR fileName) {
  if (!returned || size == 0) return 0;
  const std::string path = hostPathOfWide(fileName);
  std::vector<char> narrow(size);
  const DWORD count = readProfileString(AnsiArgument(section).get(), AnsiArgument(key).get(),
                                        AnsiArgument(defaultValue).get(), narrow.data(), size,
                                        fileName ? &path : nullptr);
  // A list ends with two NULs, a value with one; one more than the count
  // fits in either case.
  const DWORD copied = std::min<DWORD>(count + 2, size);
  const std::u16string wide = wideFromAnsi(narrow.data(), copied);
  std::copy(wide.begin(), wide.end(), returned);
  return count;
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  const std::string path = hostPathOfWide(fileName);
  return writeProfileString(AnsiArgument(section).get(), AnsiArgument(key).get(), AnsiArgument(value).get(),
                            fileName ? &path : nullptr);
}

/*
 * Covers the INI file functions and the special folder lookup against real files. Each test starts
 * with an empty scratch folder, named after the process id so that test programs running side by
 * side do not meet, and removes it at the end. Tests put raw bytes in place with writeFile(), call
 * the API, and compare either the value from read() or the bytes from fileContent(). Both file
 * helpers use binary streams, so line ends are compared as they are stored.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Files : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    folder = std::filesystem::temp_directory_path() / ("win32-files-test-" + std::to_string(getpid()));
    // An earlier run that never reached TearDown may have left files under the same process id.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ini = (folder / "settings.ini").string();
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    Win32Test::TearDown();
  }

  std::string read(const char* section, const char* key, const char* fallback = "", DWORD size = 255) {
    std::vector<char> buffer(size + 1, '#');
    GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, ini.c_str());
    return buffer.data();
  }

  void writeFile(const std::string& content) { std::ofstream(ini, std::ios::binary) << content; }

  std::string fileContent() {
    std::ifstream in(ini, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path folder;
  std::string ini;
};

}  // namespace

TEST_F(Files, WrittenValuesReadBackAndOtherLinesStay) {
  writeFile("; comment\r\n[main]\r\nkeep=1\r\n\r\n[other]\r\nx=2\r\n");
  ASSERT_TRUE(WritePrivateProfileStringA("main", "midiLearn", "5", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("MAIN", "keep", "3", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("new", "k", "v", ini.c_str()));
  // Names match without regard to case, so "MAIN" changes the line in [main]. The new key goes
  // behind the last key of its section, before the blank line, and a new section goes to the end
  // of the file.
  EXPECT_EQ(fileContent(), "; comment\r\n[main]\r\nkeep=3\r\nmidiLearn=5\r\n\r\n[other]\r\nx=2\r\n[new]\r\nk=v\r\n");
  EXPECT_EQ(read("Main", "MIDILEARN"), "5");
  EXPECT_EQ(GetPrivateProfileIntA("main", "keep", 7, ini.c_str()), 3u);
  // The fallback 7 differs from the stored 3, so the two answers cannot be mixed up.
  EXPECT_EQ(GetPrivateProfileIntA("main", "absent", 7, ini.c_str()), 7u);

  // A null value deletes the key; a null key, as in the next call, deletes the whole section with
  // its heading.
  ASSERT_TRUE(WritePrivateProfileStringA("main", "keep", nullptr, ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("other", nullptr, nullptr, ini.c_str()));
  EXPECT_EQ(fileContent(), "; comment\r\n[main]\r\nmidiLearn=5\r\n\r\n[new]\r\nk=v\r\n");
}

TEST_F(Files, ValuesComeBackTrimmedAndUnquotedAsOnWindows) {
  writeFile("[vst_dll_options]\n  Gridlark.dll =  0 -1  \nquoted=\"  a b \"\nsingle='x'\nhalf=\"x\nempty=\n");
  struct Case {
    const char* key;
    const char* expected;
  };
  // Blanks around a value go, and then one matching pair of quotes, which protects the blanks
  // inside it. A lone quote, as in half, is kept as part of the value.
  for (const Case& c : {Case{"gridlark.dll", "0 -1"}, Case{"quoted", "  a b "}, Case{"single", "x"},
                        Case{"half", "\"x"}, Case{"empty", ""}}) {
    EXPECT_EQ(read("vst_dll_options", c.key, "default"), c.expected) << c.key;
  }
  EXPECT_EQ(read("vst_dll_options", "absent", "default  "), "default") << "trailing blanks of the default go";
  // A null fallback counts as an empty string.
  EXPECT_EQ(read("absent", "absent", nullptr), "");
  ASSERT_TRUE(WritePrivateProfileStringA("main", "k", "v", ini.c_str()));
  // The file was written with bare "\n", and the added section must follow that instead of
  // bringing in "\r\n".
  EXPECT_EQ(fileContent().find('\r'), std::string::npos) << "a file keeps its line ends";
}

TEST_F(Files, LongValuesAreCutToTheBufferAndListsEndInTwoNuls) {
  writeFile("[a]\nkey=0123456789\n[b]\n");
  char buffer[8];
  // Eight bytes take seven characters and the NUL; the returned count leaves the NUL out.
  EXPECT_EQ(GetPrivateProfileStringA("a", "key", "", buffer, sizeof buffer, ini.c_str()), 7u);
  EXPECT_STREQ(buffer, "0123456");
  char list[16];
  const DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", list, sizeof list, ini.c_str());
  // A null section asks for the section names. "a" and "b" with a NUL each make 4; the final NUL
  // that closes the list is not counted.
  EXPECT_EQ(n, 4u);
  // The explicit length of 5 is needed because a string built from the pointer alone would stop at
  // the first NUL.
  EXPECT_EQ(std::string(list, 5), std::string("a\0b\0\0", 5));
  EXPECT_EQ(read("missing-file", "k", "d"), "d");
}

TEST_F(Files, BackslashPathsWorkAndAMissingFolderFailsTheWrite) {
  std::string windowsStyle = ini;
  // Just the last separator is swapped, so the path mixes both kinds.
  windowsStyle.replace(windowsStyle.rfind('/'), 1, "\\");
  ASSERT_TRUE(WritePrivateProfileStringA("main", "k", "1", windowsStyle.c_str()));
  EXPECT_EQ(read("main", "k"), "1");
  // The write creates a missing file but not the missing folder "no".
  EXPECT_FALSE(WritePrivateProfileStringA("main", "k", "1", (folder / "no" / "such.ini").string().c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, SpecialFoldersAnswerOnlyWhatWasSet) {
  char path[MAX_PATH] = "junk";
  EXPECT_TRUE(FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)));
  // A failed lookup empties the buffer, so the "junk" put there must be gone.
  EXPECT_STREQ(path, "");
  const std::string appData = (folder / "AppData").string();
  Win32SetSpecialFolder(CSIDL_APPDATA, appData.c_str());
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(path, appData);
  // Looking the folder up does not create it; CSIDL_FLAG_CREATE in the next call does.
  EXPECT_FALSE(std::filesystem::exists(appData));
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
  EXPECT_TRUE(std::filesystem::is_directory(appData));
  // Setting one folder id gives no answer for another.
  EXPECT_TRUE(FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, path)));
}

/*
 * Drives the modal Win32 dialogs with nobody at the screen. A test queues an answer with one of
 * the Win32Script calls, makes the ordinary API call, and then checks both what the caller got
 * back and the record kept of the dialog. A queued answer serves one call, so it has to be queued
 * before the call it is meant for. Answers that a person could not have given are collected in
 * modalFailures(), whose size the tests read as a running count.
 */
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Dialogs : public Win32Test {};

// At WM_INITDIALOG, lParam points to the CHOOSECOLORA the caller passed in, so lCustData brings
// the caption along without a global. Returning 0 leaves the message to the dialog's default
// handling.
UINT_PTR CALLBACK titleHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* cc = reinterpret_cast<CHOOSECOLORA*>(lParam);
    SetWindowTextA(dialog, reinterpret_cast<const char*>(cc->lCustData));
  }
  return 0;
}

}  // namespace

TEST_F(Dialogs, MessageBoxesAnswerByScriptOrWithTheirDefaultButton) {
  // A script of 0 can stand for "none" because no button id is 0. Without a script the default
  // button answers: MB_YESNO gives Yes, and MB_DEFBUTTON2 moves that to No.
  struct Case {
    UINT type;
    int script;  // 0: none
    int expected;
    bool scripted;
  };
  const Case cases[] = {
      {MB_OK, 0, IDOK, false},
      {MB_YESNO, 0, IDYES, false},
      {MB_YESNO | MB_DEFBUTTON2, 0, IDNO, false},
      {MB_YESNO, IDNO, IDNO, true},
      {MB_OKCANCEL, IDCANCEL, IDCANCEL, true},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, 0, IDCANCEL, false},
  };
  HWND owner = topLevel();
  for (const auto& c : cases) {
    if (c.script) Win32ScriptMessageBox(c.script);
    EXPECT_EQ(MessageBoxA(owner, "text", "caption", c.type), c.expected);
  }
  const auto records = Win32RecordedMessageBoxes();
  // This has to be fatal, since the loop below uses the record's index to look into cases.
  ASSERT_EQ(records.size(), std::size(cases));
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].owner, owner);
    EXPECT_EQ(records[i].text, "text");
    EXPECT_EQ(records[i].caption, "caption");
    EXPECT_EQ(records[i].type, cases[i].type);
    EXPECT_EQ(records[i].result, cases[i].expected);
    EXPECT_EQ(records[i].scripted, cases[i].scripted);
  }
  EXPECT_TRUE(modalFailures().empty());
}

TEST_F(Dialogs, StrictModeAndImpossibleAnswersAreReported) {
  Win32ScriptMessageBox(IDYES);
  // The refused answer is used up and reported, and the box falls back to its default button.
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OK), IDOK) << "an OK box has no Yes button";
  EXPECT_EQ(modalFailures().size(), 1u);
  // Strict mode turns an unscripted box into a failure too; it is the second in the list and
  // quotes the text of the box.
  Win32SetStrictModals(TRUE);
  MessageBoxA(nullptr, "unexpected", "Gridlark", MB_OK);
  ASSERT_EQ(modalFailures().size(), 2u);
  EXPECT_NE(modalFailures()[1].find("unexpected"), std::string::npos);
}

TEST_F(Dialogs, FileDialogsTakeTheScriptedPathWithTheDefaultExtension) {
  const auto folder = std::filesystem::temp_directory_path() / "win32-dialog-test";
  std::filesystem::create_directories(folder);
  const std::string existing = (folder / "clip.wav").string();
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // open dialog needs it.
  std::ofstream(existing) << "x";

  char file[MAX_PATH] = "start.wav";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  // The filter is a run of label and pattern pairs, each string ended by a NUL and the list by one
  // more, which the literal's own terminator supplies.
  ofn.lpstrFilter = "*.txt;*.wav\0*.txt;*.wav\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = 255;
  ofn.lpstrDefExt = "txt";
  ofn.lpstrInitialDir = "C:\\Users\\Desktop";
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;

  Win32ScriptFile((folder / "notes").string().c_str());
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(std::string(file), (folder / "notes.txt").string());
  // nFileOffset is the index of the name after the last separator and nFileExtension that of the
  // character after the dot.
  EXPECT_EQ(std::string(file + ofn.nFileOffset), "notes.txt");
  EXPECT_EQ(std::string(file + ofn.nFileExtension), "txt");

  ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  // OFN_FILEMUSTEXIST refuses this path, but the dialog was still shown and so takes records[1].
  Win32ScriptFile((folder / "missing.wav").string().c_str());
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(modalFailures().size(), 1u);
  Win32ScriptFile(existing.c_str());
  EXPECT_TRUE(GetOpenFileNameA(&ofn));
  Win32ScriptFileCancel();
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  // A cancel and an error both return FALSE; an extended error of 0 marks the cancel.
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  const auto records = Win32RecordedFileDialogs();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_TRUE(records[0].save);
  EXPECT_EQ(records[0].initialFile, "start.wav");
  EXPECT_EQ(records[0].initialDir, "C:\\Users\\Desktop");
  EXPECT_EQ(records[0].filter, (std::vector<std::string>{"*.txt;*.wav", "*.txt;*.wav"}));
  EXPECT_EQ(records[2].result, existing);
  EXPECT_FALSE(records[3].ok);
  std::filesystem::remove_all(folder);
}

TEST_F(Dialogs, TheColourDialogRunsItsHookAndAnswersTheScriptedColour) {
  COLORREF custom[16] = {};
  const char* prompt = "Slot colour";
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.rgbResult = RGB(1, 2, 3);
  cc.lpCustColors = custom;
  // CC_RGBINIT makes rgbResult the starting colour, and lpfnHook is ignored unless CC_ENABLEHOOK
  // is set.
  cc.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ENABLEHOOK;
  cc.lpfnHook = titleHook;
  cc.lCustData = reinterpret_cast<LPARAM>(prompt);

  Win32ScriptColor(RGB(200, 100, 50));
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(200, 100, 50));
  EXPECT_FALSE(ChooseColorA(&cc)) << "unscripted: cancelled";
  // A cancelled dialog leaves rgbResult alone, so the colour of the first call is still there.
  EXPECT_EQ(cc.rgbResult, RGB(200, 100, 50));

  const auto records = Win32RecordedColorDialogs();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].title, "Slot colour");
  EXPECT_EQ(records[0].initial, RGB(1, 2, 3));
  EXPECT_TRUE(records[0].ok);
  EXPECT_FALSE(records[1].scripted);
  EXPECT_EQ(Win32LiveWindowCount(), 0) << "the hook's dialog window is gone";
}

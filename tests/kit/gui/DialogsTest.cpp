/*
 * Checks the file, colour and message dialogs, the folder lookups and the hiding of the cursor
 * against a scripted Win32 layer. A test scripts the user's answer first, then calls the GUI, and
 * then reads the newest record to see what the dialog was asked to show. The script has to come
 * before the call, because the call itself takes the answer. Most tests use the window opened in
 * SetUp, which is the owner that dialogs are expected to name.
 */
#include "tests/kit/gui/GuiFixture.h"

#include <filesystem>
#include <fstream>

namespace {

class Dialogs : public GuiTest {
 protected:
  void SetUp() override {
    // The base has to be set up first, since Open works on the GUI.
    GuiTest::SetUp();
    Win32SetStrictModals(TRUE);
    window = Open();
  }
  HWND window = nullptr;
};

}  // namespace

TEST_F(Dialogs, AnOpenDialogFiltersByTheGivenExtensionsAndAnswersFileAndFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kit-gui-dialogs";
  std::filesystem::create_directories(folder);
  const std::string chosen = (folder / "take.wav").string();
  std::ofstream(chosen) << "x";
  Win32ScriptFile(chosen.c_str());
  std::string file = "start.wav";
  std::string dir = "/somewhere";
  // Both strings go in and come out: the file brings the suggested name and returns the full path,
  // and the folder brings the starting place and returns the chosen file's folder.
  gui->PromptForFile(file, IGraphics::kFileOpen, dir, "wav aif");
  EXPECT_EQ(file, chosen);
  EXPECT_EQ(dir, folder.string() + "/");
  const Win32FileDialogRecord record = Win32RecordedFileDialogs().back();
  EXPECT_FALSE(record.save);
  EXPECT_EQ(record.owner, window);
  EXPECT_EQ(record.initialFile, "start.wav");
  EXPECT_EQ(record.initialDir, "/somewhere");
  // Windows takes filters as pairs of a label and a pattern. The pattern doubles as its own label
  // here, hence the same entry twice.
  EXPECT_EQ(record.filter, (std::vector<std::string>{"*.wav;*.aif", "*.wav;*.aif"}));
  // The first extension in the list becomes the default one.
  EXPECT_EQ(record.defaultExtension, "wav");
  EXPECT_TRUE(record.flags & OFN_FILEMUSTEXIST);
  std::filesystem::remove_all(folder);
}

TEST_F(Dialogs, AFileFromAFolderNamedBeyondAsciiComesBackAsWritten) {
  // The bytes are UTF-8 for an accented letter and a music note, one inside code page 1252 and one
  // outside it, so a conversion through that code page would lose the second.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kit-gui-Caf\xC3\xA9 \xE2\x99\xAB";
  std::filesystem::create_directories(folder);
  const std::string chosen = (folder / "Zo\xC3\xAB.wav").string();
  std::ofstream(chosen) << "x";
  Win32ScriptFile(chosen.c_str());
  std::string file;
  // Goes in without a separator at the end and comes back with one.
  std::string dir = folder.string();
  gui->PromptForFile(file, IGraphics::kFileOpen, dir, "wav");
  EXPECT_EQ(file, chosen);
  EXPECT_EQ(dir, folder.string() + "/");
  const Win32FileDialogRecord record = Win32RecordedFileDialogs().back();
  EXPECT_EQ(record.initialDir, folder.string());
  // The host's working folder is not the dialog's to change.
  EXPECT_TRUE(record.flags & OFN_NOCHANGEDIR);
  std::filesystem::remove_all(folder);
}

TEST_F(Dialogs, ACancelledSaveDialogOrNoWindowLeavesTheFileEmpty) {
  // The folder passed in below is empty, so the dialog should start on the desktop.
  Win32SetSpecialFolder(CSIDL_DESKTOP, "/desk");
  Win32ScriptFileCancel();
  std::string file = "keep.txt";
  std::string dir;
  gui->PromptForFile(file, IGraphics::kFileSave, dir, "");
  // A cancelled dialog clears the name passed in, so a caller has to keep its own copy if it still
  // needs the old one.
  EXPECT_EQ(file, "");
  const Win32FileDialogRecord record = Win32RecordedFileDialogs().back();
  EXPECT_TRUE(record.save);
  EXPECT_EQ(record.initialDir, "/desk");
  EXPECT_TRUE(record.flags & OFN_OVERWRITEPROMPT);
  // No answer is scripted after this: without a window the prompt must give up by itself, and it
  // clears the name just as a cancel does.
  gui->CloseWindow();
  file = "keep.txt";
  gui->PromptForFile(file, IGraphics::kFileOpen, dir, "");
  EXPECT_EQ(file, "");
}

TEST_F(Dialogs, AColourDialogTitledWithThePromptReplacesRedGreenAndBlue) {
  Win32ScriptColor(RGB(10, 20, 30));
  IColor color(128, 1, 2, 3);
  EXPECT_TRUE(gui->PromptForColor(color, "Slot colour"));
  // The alpha of 128 is kept, as the dialog knows only red, green and blue.
  EXPECT_EQ(color, IColor(128, 10, 20, 30));
  const Win32ColorDialogRecord record = Win32RecordedColorDialogs().back();
  EXPECT_EQ(record.title, "Slot colour");
  EXPECT_EQ(record.initial, RGB(1, 2, 3));
  EXPECT_TRUE(record.flags & CC_FULLOPEN);
  Win32ScriptColorCancel();
  EXPECT_FALSE(gui->PromptForColor(color, "again"));
  // After a cancel the colour still holds the earlier choice.
  EXPECT_EQ(color, IColor(128, 10, 20, 30));
}

TEST_F(Dialogs, OpeningAnAddressAsksFirstAndExplainsAFailure) {
  Win32SetInternetConnected(TRUE);
  Win32ScriptMessageBox(IDNO);
  EXPECT_FALSE(gui->OpenURL("https://example.org", "Gridlark", "Open the page?", "No connection"));
  // After a "no" nothing may reach the shell, even though the connection is there.
  EXPECT_TRUE(Win32RecordedShellCalls().empty());

  Win32ScriptMessageBox(IDYES);
  EXPECT_TRUE(gui->OpenURL("https://example.org", "Gridlark", "Open the page?", "No connection"));
  ASSERT_EQ(Win32RecordedShellCalls().size(), 1u);
  EXPECT_EQ(Win32RecordedShellCalls()[0].verb, "open");

  Win32SetInternetConnected(FALSE);
  // The null question means that nothing is asked first, so this answer goes to the box that
  // explains the failure.
  Win32ScriptMessageBox(IDOK);
  EXPECT_FALSE(gui->OpenURL("https://example.org", "Gridlark", nullptr, "No connection"));
  const Win32MessageBoxRecord box = Win32RecordedMessageBoxes().back();
  EXPECT_EQ(box.text, "No connection");
  EXPECT_EQ(box.caption, "Gridlark");
  EXPECT_EQ(box.owner, window);
}

TEST_F(Dialogs, AMessageBoxWithoutOwnerBelongsToTheHostsMainWindow) {
  Win32ScriptMessageBox(IDOK);
  EXPECT_EQ(gui->ShowMessageBox("text", "caption", MB_OK), IDOK);
  // The owner is the host's window and not the plug-in's own, which is open at this point.
  EXPECT_EQ(Win32RecordedMessageBoxes().back().owner, hostWnd);
}

TEST_F(Dialogs, FoldersEndWithTheirSeparator) {
  std::string host, plugin, desktop;
  gui->HostPath(host);
  ASSERT_FALSE(host.empty());
  EXPECT_EQ(host.back(), '/');
  gui->PluginPath(plugin);
  EXPECT_EQ(plugin, host);  // no module was set: that names the program itself
  // The desktop folder comes back exactly as it was set, with no separator added. The second name
  // has letters beyond ASCII to cover the conversion of wide text.
  for (const char* folder : {"/home/user/Desktop", "/home/J\xC3\xB6rg \xE2\x99\xAB/Desktop"}) {
    Win32SetSpecialFolder(CSIDL_DESKTOP, folder);
    gui->DesktopPath(desktop);
    EXPECT_EQ(desktop, folder);
  }
}

TEST_F(Dialogs, TheCursorComesBackWhereItWasHidden) {
  SetCursorPos(140, 90);
  gui->HideMouseCursor();
  // Windows keeps a counter for the cursor, so hiding it twice there would need showing it twice.
  // The count of -1 proves that the second call did nothing, and one ShowMouseCursor brings it
  // back to 0.
  gui->HideMouseCursor();
  EXPECT_EQ(Win32CursorShowCount(), -1);
  // Moves the cursor while it is hidden; the place noted when hiding has to win over this one.
  SetCursorPos(400, 400);
  gui->ShowMouseCursor();
  POINT at{};
  GetCursorPos(&at);
  EXPECT_EQ(at.x, 140);
  EXPECT_EQ(at.y, 90);
  EXPECT_EQ(Win32CursorShowCount(), 0);
}

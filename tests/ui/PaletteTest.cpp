/*
 * Checks the colour arithmetic and the choices built on it: scaled palette constants, REAPER's
 * native colours turned into IColor, readable text on item colours, and window panels derived from
 * the theme. Most tests call plain functions with fixed inputs. The last two go through a live
 * grid, to show that a slot's colour comes from its item and that the window starts out with the
 * floating colours.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/IText.h"
#include "sim/reaper/Item.h"
#include "tests/ui/UiFixture.h"
#include "ui/ItemColor.h"
#include "ui/Palette.h"
#include "ui/WindowColors.h"

namespace gridlark {
namespace {

// One row of the table; the name is printed on failure, since the colour values alone wouldn't say
// which constant is wrong.
struct PaletteEntry {
  const char* name;
  IColor actual;
  IColor expected;
};

TEST(Palette, ConstantsAndTheirDerivedVariants) {
  // The darker variants are three quarters of the base with the fraction dropped: BLUE's 42, 159,
  // 214 give 31, 119, 160. BLUE_BRIGHTER matches a factor of 1.2, where 214 would reach 256 and is
  // capped at 255. DARK_GRAY_BRIGHTER takes a larger step, 66 to 82, which fits 1.25.
  const std::vector<PaletteEntry> entries = {
      {"BLUE", BLUE, {255, 42, 159, 214}},
      {"BLUE_BRIGHTER", BLUE_BRIGHTER, {255, 50, 190, 255}},
      {"BLUE_DARKER", BLUE_DARKER, {255, 31, 119, 160}},
      {"DARK_GRAY", DARK_GRAY, {255, 66, 66, 66}},
      {"DARK_GRAY_BRIGHTER", DARK_GRAY_BRIGHTER, {255, 82, 82, 82}},
      {"DARK_GRAY_DARKER", DARK_GRAY_DARKER, {255, 49, 49, 49}},
      {"RED", RED, {255, 204, 0, 0}},
      {"RED_DARKER", RED_DARKER, {255, 153, 0, 0}},
      {"GREEN", GREEN, {255, 119, 179, 0}},
      {"GREEN_DARKER", GREEN_DARKER, {255, 89, 134, 0}},
      {"ORANGE", ORANGE, {255, 255, 136, 0}},
      {"ORANGE_DARKER", ORANGE_DARKER, {255, 191, 102, 0}},
      {"PURPLE", PURPLE, {255, 153, 51, 204}},
      {"PURPLE_DARKER", PURPLE_DARKER, {255, 114, 38, 153}},
      {"GRAY", GRAY, {255, 136, 136, 136}},
      {"GRAY_DARKER", GRAY_DARKER, {255, 102, 102, 102}},
      {"WHITE_DARKER", WHITE_DARKER, {255, 191, 191, 191}},
  };
  for (const PaletteEntry& entry : entries) EXPECT_EQ(entry.actual, entry.expected) << entry.name;
}

TEST(Palette, ScalingCapsEachChannelAndKeepsAlpha) {
  // 255 * 1.2 = 306 is capped at 255, and 136 * 1.2 = 163.2 is cut to 163.
  EXPECT_EQ(scaleColor(IColor(255, 255, 136, 0), 1.2), IColor(255, 255, 163, 0));
  // Halves are cut, not rounded: 101 gives 50, 3 gives 1 and 255 gives 127. The alpha of 60 isn't
  // scaled.
  EXPECT_EQ(scaleColor(IColor(60, 101, 3, 255), 0.5), IColor(60, 50, 1, 127));
}

TEST(Palette, NativeColoursHoldRedInTheLowByte) {
  // Read from the low byte up, 0x2a, 0x9f and 0xd6 are red 42, green 159 and blue 214.
  EXPECT_EQ(toIColor(0x00d69f2a), BLUE);
  // Bits above the blue byte (REAPER's "custom colour" flag) are ignored.
  EXPECT_EQ(toIColor(0x01000000 | 0x0000ff), IColor(255, 255, 0, 0));
}

struct ItemColorCase {
  int native;
  IColor color;
  IColor text;
};

TEST(Palette, ItemColoursChooseTheTextThatReadsOnThem) {
  // The text turns from white to black between luminance 127 and 128. Red and green at full
  // strength fall on different sides, so the channels are weighted and not simply averaged.
  const std::vector<ItemColorCase> cases = {
      {0, COLOR_TRANSPARENT, COLOR_WHITE},                     // no custom colour: nothing drawn
      {0x808080, IColor(255, 128, 128, 128), COLOR_BLACK},     // luminance 128
      {0x7f7f7f, IColor(255, 127, 127, 127), COLOR_WHITE},     // luminance 127
      {0x0000ff, IColor(255, 255, 0, 0), COLOR_WHITE},         // pure red is dark
      {0x00ff00, IColor(255, 0, 255, 0), COLOR_BLACK},         // pure green is light
  };
  for (const ItemColorCase& c : cases) {
    // A colour that no case expects, so a call that failed to set the text colour would be
    // noticed.
    IColor text(255, 1, 2, 3);
    EXPECT_EQ(itemColorFromNative(c.native, text), c.color) << std::hex << c.native;
    EXPECT_EQ(text, c.text) << std::hex << c.native;
  }
}

TEST(WindowColors, FollowTheThemeOnlyWhenDockedOrFullScreen) {
  const IColor theme(255, 100, 50, 201);
  // The flags are docked, then full screen. With neither set the theme colour has no effect.
  const WindowColors floating = windowColorsFor(false, false, theme);
  EXPECT_EQ(floating.background, COLOR_WHITE);
  for (const IColor& panel : {floating.toolbarPanel, floating.gridPanel, floating.detailPanel})
    EXPECT_EQ(panel, IColor(255, 34, 34, 34));

  // Docked panels are the theme at 85 percent with fractions dropped: 100, 50, 201 give 85, 42,
  // 170.
  const WindowColors docked = windowColorsFor(true, false, theme);
  EXPECT_EQ(docked.background, theme);
  for (const IColor& panel : {docked.toolbarPanel, docked.gridPanel, docked.detailPanel})
    EXPECT_EQ(panel, IColor(255, 85, 42, 170));

  // Full screen: the panels vanish into the background.
  for (const bool dockedToo : {false, true}) {
    const WindowColors full = windowColorsFor(dockedToo, true, theme);
    for (const IColor& color : {full.background, full.toolbarPanel, full.gridPanel, full.detailPanel})
      EXPECT_EQ(color, theme);
  }
}

TEST(WindowColors, TheThemeColourIsEntry276OfReapersThemeStructure) {
  std::vector<int> theme(300, 0);
  // Red is in the low byte here too, so 0xc08040 reads as red 0x40, green 0x80, blue 0xc0.
  theme[276] = 0x00c08040;
  EXPECT_EQ(themeColorOf(theme.data(), static_cast<int>(theme.size() * sizeof(int))), IColor(255, 0x40, 0x80, 0xc0));
  // Entry 276 starts at byte 276 * 4 = 1104, so a structure of that size ends just before it. The
  // answer is then opaque black, as it is for a null pointer.
  EXPECT_EQ(themeColorOf(theme.data(), 1104), IColor(255, 0, 0, 0));  // too short to hold it
  EXPECT_EQ(themeColorOf(nullptr, 0), IColor(255, 0, 0, 0));
}

using SlotItemColor = test::UiTest;

TEST_F(SlotItemColor, ComesFromTheItemAndLeavesEmptySlotsGrey) {
  IText text;
  text.mColor = IColor(255, 9, 9, 9);
  // For an empty slot the text colour passed in must come back untouched.
  EXPECT_EQ(grid().getSlotItemColor(grid().getSlot(0, 0), text), DARK_GRAY);
  EXPECT_EQ(text.mColor, IColor(255, 9, 9, 9));

  MediaItem* item = addItem(0.0, 2.0, 2.0);
  // The flag bit marks the colour as custom. 0xf0 in each channel is luminance 240, hence the
  // black text below.
  reaper.item(item)->info.set("I_CUSTOMCOLOR", 0x01000000 | 0xf0f0f0);
  grid().putItemIntoSlot(grid().getSlot(0, 0), item);
  EXPECT_EQ(grid().getSlotItemColor(grid().getSlot(0, 0), text), IColor(255, 0xf0, 0xf0, 0xf0));
  EXPECT_EQ(text.mColor, COLOR_BLACK);
}

TEST_F(SlotItemColor, TheFloatingWindowIsWhiteWithDarkPanels) {
  // The fixture neither docks the window nor makes it full screen, so the grid must answer with
  // the floating set.
  const WindowColors colors = grid().getWindowColors();
  EXPECT_EQ(colors.background, COLOR_WHITE);
  EXPECT_EQ(colors.gridPanel, IColor(255, 34, 34, 34));
}

}  // namespace
}  // namespace gridlark

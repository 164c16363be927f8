// The detail panel under the grid: the settings of the selected cell, or one
// of the local settings pages, the preferences or the about page. Every
// control of every page is made once per build, each with the rule that
// says when it shows; parameter widgets look up their parameter at every
// draw, so they follow the selection.
#include <algorithm>
#include <optional>
#include <string>

#include "core/Cell.h"
#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "kit/IGraphics.h"
#include "kit/IParam.h"
#include "ui/DetailPageRules.h"
#include "ui/Dropdowns.h"
#include "ui/Labels.h"
#include "ui/LinkButtons.h"
#include "ui/TextFields.h"
#include "ui/ToggleButton.h"
#include "ui/ToolbarBitmapButtons.h"

namespace gridlark {

namespace {

// The panel is laid out for eight columns at least.
constexpr int kMinimumPanelWidth = 982;
constexpr int kFirstRowOffset = 17;
constexpr int kRowPitch = 55;
// With a pitch of 55, captions 38 high leave 17 pixels between rows.
constexpr int kCaptionHeight = 38;
constexpr const char* kProductName = "Gridlark";
constexpr const char* kVersion = "1.14.1";
// In both texts the first word is the setting's own value and the bracket tells what applies while
// the trigger action is RecordPlayStop.
constexpr const char* kActuallyOnText = "Off (but actually on because of trigger action)";
constexpr const char* kActuallyOffText = "On (but actually off because of trigger action)";

using OverrideText = std::function<std::optional<std::string>()>;

// Where the rows and columns of the panel lie for one build.
struct PanelGrid {
  // A narrower window does not squeeze the panel: a width of 800 is still laid out as 982, so a
  // quarter is at least 245.
  PanelGrid(int top, int guiWidth) : top(top), width(std::max(guiWidth, kMinimumPanelWidth)) {}

  // Integer division drops the remainder: 982 gives 245, so four quarters span 980.
  int quarter() const { return width / 4; }
  int half() const { return width / 2; }
  // Rows count from 1: with top at 100, rows 1 to 3 start at 117, 172 and 227.
  int rowY(int row) const { return top + kFirstRowOffset + (row - 1) * kRowPitch; }
  IRect captionA(int row) const { return IRect(40, rowY(row), quarter(), rowY(row) + kCaptionHeight); }
  // At width 982 this spans x 450 to 655, which is where valueB and widgetBX begin.
  IRect captionB(int row) const {
    return IRect(2 * quarter() - 40, rowY(row), 3 * quarter() - 80, rowY(row) + kCaptionHeight);
  }
  IRect valueB(int row) const {
    return IRect(3 * quarter() - 80, rowY(row), 4 * quarter() - 120, rowY(row) + kCaptionHeight);
  }
  int widgetAX() const { return quarter(); }
  int widgetBX() const { return 3 * quarter() - 80; }

  int top;
  int width;
};

// False also when the parameter is missing. The rows use it to tell when the trigger action
// overrides the setting they show.
bool triggerActionRecordsAndPlays(Gridlark* owner) {
  const IParam* param = owner->GetParam(GlobalParam::TriggerAction);
  return param && param->Int() == TriggerActionChoice::RecordPlayStop;
}

// A missing parameter reads as off.
bool globalParamIsOn(Gridlark* owner, int index) {
  const IParam* param = owner->GetParam(index);
  return param && param->Bool();
}

// Builds the panel's controls in attachment order.
class DetailPanelBuilder {
 public:
  // The window width is taken once, here, so a changed width needs a new build.
  DetailPanelBuilder(Gridlark* owner, int top)
      : owner(owner), graphics(owner->GetGUI()), rules(owner), grid(top, owner->getGuiWidth()) {}

  // The pages go in together at overlapping positions. Their rules keep controls on the same spot
  // from showing at once, because the selected cell has one kind and one page; a new control needs
  // a rule that excludes those already at its place.
  void build() {
    attachAboutPage();
    attachPageButtons();
    attachRows();
  }

 private:
  // Takes the concrete type so that the caller gets it back, as caption does to set a tooltip. The
  // rule must be callable already: it is evaluated here for the initial hidden state, before the
  // control joins the graphics, and then kept in the control for later.
  template <typename Control>
  Control* attach(Control* control, const DetailPageRule& rule) {
    control->isVisible = rule;
    control->Hide(!rule());
    graphics->AttachControl(control);
    return control;
  }

  void caption(const IRect& rect, const DetailPageRule& rule, std::function<std::string()> text,
               const char* tooltip = nullptr) {
    auto* label = attach(new DetailCaptionLabel(owner, rect, std::move(text)), rule);
    if (tooltip) label->SetTooltip(tooltip);
  }

  // Wraps a fixed text for the overload above. The function holds only the pointer, so the text
  // must outlive the label, as string literals do.
  void caption(const IRect& rect, const DetailPageRule& rule, const char* text, const char* tooltip = nullptr) {
    caption(
        rect, rule, [text] { return std::string(text); }, tooltip);
  }

  // Takes a function for the index, not a number, so that one dropdown can serve whichever cell is
  // selected. The index function from defaultOrCellParam gives -1 for no parameter.
  void paramDropdown(int x, int row, const DetailPageRule& rule, std::function<int()> index,
                     OverrideText overrideText = nullptr) {
    attach(new ParamDropdown(owner, x, grid.rowY(row), std::move(index), std::move(overrideText)), rule);
  }

  // A global parameter has the same index for every selection, so a function returning a constant
  // is enough.
  void globalDropdown(int x, int row, const DetailPageRule& rule, int index, OverrideText overrideText = nullptr) {
    paramDropdown(
        x, row, rule, [index] { return index; }, std::move(overrideText));
  }

  void globalNumberField(int x, int row, const DetailPageRule& rule, int index) {
    attach(new NumberParamField(owner, x, grid.rowY(row), [index] { return index; }), rule);
  }

  // A caption and the dropdown of a global parameter, in column A or B.
  void globalDropdownRow(bool columnB, int row, const DetailPageRule& rule, const char* text, int index,
                         const char* tooltip = nullptr, OverrideText overrideText = nullptr) {
    // Caption and dropdown get the same rule and row, so they appear and vanish together.
    caption(columnB ? grid.captionB(row) : grid.captionA(row), rule, text, tooltip);
    globalDropdown(columnB ? grid.widgetBX() : grid.widgetAX(), row, rule, index, std::move(overrideText));
  }

  // The parameter at k within the selected cell's block, else none.
  std::function<int()> selectedCellParam(int k) const {
    // The pointer is copied and captured in place of this, because the builder is gone by the time
    // the control calls the function.
    Gridlark* plug = owner;
    return [plug, k] { return plug->paramIndexOfCell(k, plug->getSelectedCell()); };
  }

  // The global parameter on the local settings page, else the selected
  // cell's own.
  std::function<int()> defaultOrCellParam(int global, int sceneK, int slotK) const {
    // Owner and rules are copied for the same reason as in selectedCellParam.
    Gridlark* plug = owner;
    const DetailPageRules pageRules = rules;
    return [plug, pageRules, global, sceneK, slotK] {
      if (pageRules.isLocalSettings()) return global;
      Cell* cell = plug->getSelectedCell();
      // A scene takes sceneK and a slot takes slotK. A group or other cell, or a scene where the
      // caller gave -1, ends in -1 without a lookup.
      const int k = isCellOfKind(cell, Cell::kScene) ? sceneK : isCellOfKind(cell, Cell::kSlot) ? slotK : -1;
      return k < 0 ? -1 : plug->paramIndexOfCell(k, cell);
    };
  }

  // Picks the wording by the same test as defaultOrCellParam, so that the caption agrees with the
  // parameter next to it.
  std::function<std::string()> defaultOrCellCaption(const char* defaultCaption, const char* cellCaption) const {
    const DetailPageRules pageRules = rules;
    return [pageRules, defaultCaption, cellCaption] {
      return std::string(pageRules.isLocalSettings() ? defaultCaption : cellCaption);
    };
  }

  // Lays out two columns around the middle: at width 982 half is 491, so the left labels span x
  // 100 to 476 and the Help heading 506 to 882.
  void attachAboutPage() {
    const DetailPageRule about = rules.about();
    const int half = grid.half();
    const int top = grid.top;
    attach(new AboutLabel(owner, IRect(100, top + 19, half - 15, top + 39), [] { return std::string("About"); }),
           about);
    attach(new AboutLabel(owner, IRect(100, top + 39, half - 15, top + 99),
                          [] { return std::string(kProductName) + "\nVersion " + kVersion; }),
           about);
    attach(new AboutLabel(owner, IRect(half + 15, top + 19, grid.width - 100, top + 39),
                          [] { return std::string("Help"); }),
           about);
    // The first link starts where the heading ends, and the second 20 pixels below it.
    attach(new UserGuideButton(owner, half + 15, top + 39), about);
    attach(new OfflineUserGuideButton(owner, half + 15, top + 59), about);
  }

  // Local settings and slots share the same two places at the panel's edges, with rules that
  // cannot hold together. Local page 0 shows only the next button, page 1 both, and page 2 only
  // the previous one.
  void attachPageButtons() {
    const int y = grid.top + 77;
    const int rightX = grid.width - 40;
    attach(new PreviousLocalSettingsPageButton(owner, 20, y), rules.localNotFirst());
    attach(new NextLocalSettingsPageButton(owner, rightX, y), rules.localNotLast());
    // A slot has two pages, so one button shows on each: back on page 1, forward on page 0.
    attach(new PreviousSlotSettingsPageButton(owner, 20, y), rules.slotPage(1));
    attach(new NextSlotSettingsPageButton(owner, rightX, y), rules.slotPage(0));
  }

  void attachRows() {
    attachFirstRow();
    attachSecondRow();
    attachThirdRow();
  }

  // Fills row 1, first the alternatives for column A, then those for column B. Slot page 1 has
  // nothing in column B.
  void attachFirstRow() {
    const int a = grid.widgetAX();
    const int b = grid.widgetBX();
    Gridlark* plug = owner;

    caption(grid.captionA(1), rules.preferences(), "Prevent media buffering",
            "Prevent media buffering on affected tracks for low-latency audio (recommended)");
    attach(new MediaBufferingControlDropdown(owner, a, grid.rowY(1)), rules.preferences());

    caption(grid.captionA(1), rules.localOrSlotFirstPageOrScene(),
            defaultOrCellCaption("Default MIDI toggle mode", "MIDI toggle mode"));
    // On the local settings page this edits the default; on a scene or a slot's first page it
    // edits that cell's own mode.
    paramDropdown(
        a, 1, rules.localOrSlotFirstPageOrScene(),
        defaultOrCellParam(GlobalParam::DefaultMidiToggleMode, SceneParam::MidiToggleMode, SlotParam::MidiToggleMode));

    caption(grid.captionA(1), rules.localPage(1), "Auto-play recorded clips");
    globalDropdown(a, 1, rules.localPage(1), GlobalParam::AutoPlayRecordedClips, [plug] {
      // With auto-play off and the trigger action on RecordPlayStop, the text says that it is on
      // in effect. Otherwise nullopt gives no override.
      const bool actuallyOn =
          !globalParamIsOn(plug, GlobalParam::AutoPlayRecordedClips) && triggerActionRecordsAndPlays(plug);
      return actuallyOn ? std::optional<std::string>(kActuallyOnText) : std::nullopt;
    });

    globalDropdownRow(false, 1, rules.localPage(2), "Pool-MIDI-on-write mode", GlobalParam::PoolMidiOnWriteMode);

    caption(grid.captionA(1), rules.group(), "Track");
    // The rule leaves out the scene group, so no track can be picked for it here.
    attach(new GroupTrackDropdown(owner, a, grid.rowY(1)), rules.group());

    caption(grid.captionA(1), rules.slotPage(1), "Offset mode");
    paramDropdown(a, 1, rules.slotPage(1), selectedCellParam(SlotParam::OffsetMode));

    caption(grid.captionB(1), rules.preferences(), "Minimum BPM",
            "The minimum tempo in BPM you think is reasonable for tempo detection");
    attach(new MinBpmField(owner, b, grid.rowY(1)), rules.preferences());

    caption(grid.captionB(1), rules.localPage(0), "Default exclusive mode");
    globalDropdown(b, 1, rules.localPage(0), GlobalParam::DefaultExclusiveMode, [plug] {
      // The reverse of the auto-play case: the override appears when the setting is on but the
      // trigger action cancels it.
      const bool actuallyOff =
          globalParamIsOn(plug, GlobalParam::DefaultExclusiveMode) && triggerActionRecordsAndPlays(plug);
      return actuallyOff ? std::optional<std::string>(kActuallyOffText) : std::nullopt;
    });

    caption(grid.captionB(1), rules.localPage(1), "Sluggishness tolerance");
    globalNumberField(b, 1, rules.localPage(1), GlobalParam::SluggishnessTolerance);

    caption(grid.captionB(1), rules.localPage(2), "Default loop fade time",
            "Fade time used for audio sections and volume envelopes of recorded audio clips");
    globalNumberField(b, 1, rules.localPage(2), GlobalParam::DefaultLoopFadeTime);

    // The rule admits the scene group too, unlike the track row; for that group this is all the
    // panel shows.
    caption(grid.captionB(1), rules.cellTrigger(), "MIDI trigger");
    attach(new MidiNoteLabel(owner, grid.valueB(1)), rules.cellTrigger());
    // At width 982 the button starts at x 805, inside the label's span of 655 to 860, so a long
    // label text can reach it.
    attach(new LearnMidiButton(owner, 3 * grid.quarter() + 70, grid.rowY(1)), rules.cellTrigger());
  }

  // Fills row 2. It stays empty for a scene, as no rule used here admits one.
  void attachSecondRow() {
    const int a = grid.widgetAX();
    const int b = grid.widgetBX();
    Gridlark* plug = owner;

    const DetailPageRule controllerRule = rules.localPage(1);
    // Made directly because caption creates plain caption labels, while this class also has a
    // context menu.
    auto* controllerCaption = new ConnectedControllerCaptionLabel(owner, grid.captionA(2),
                                                                  [] { return std::string("Connected controller"); });
    attach(controllerCaption, controllerRule);
    attach(new ControllersDropdown(owner, a, grid.rowY(2)), controllerRule);

    globalDropdownRow(false, 2, rules.localPage(2), "Record start time", GlobalParam::RecordStartTime);

    caption(grid.captionA(2), rules.preferences(), "Prevent anticipative FX",
            "Prevent anticipative FX on affected tracks for low-latency MIDI (recommended)");
    attach(new AnticipativeFxControlDropdown(owner, a, grid.rowY(2)), rules.preferences());

    caption(grid.captionA(2), rules.localOrSlotFirstPage(),
            defaultOrCellCaption("Default play start time", "Play start time"));
    // Scenes have no play start time, hence the -1; the rule hides the row for them as well.
    paramDropdown(a, 2, rules.localOrSlotFirstPage(),
                  defaultOrCellParam(GlobalParam::DefaultPlayStartTime, -1, SlotParam::PlayStartTime));

    caption(grid.captionA(2), rules.group(), "Exclusive Mode");
    paramDropdown(a, 2, rules.group(), selectedCellParam(GroupParam::ExclusiveMode), [plug] {
      // Both calls happen when the text is asked for, so the answer follows the group selected
      // then. The exclusive state comes from isGroupExclusive, not from the parameter directly.
      const bool actuallyOff = plug->isGroupExclusive(plug->getSelectedGroup()) && triggerActionRecordsAndPlays(plug);
      return actuallyOff ? std::optional<std::string>(kActuallyOffText) : std::nullopt;
    });

    caption(grid.captionB(2), rules.preferences(), "Maximum BPM",
            "The maximum tempo in BPM you think is reasonable for tempo detection");
    attach(new MaxBpmField(owner, b, grid.rowY(2)), rules.preferences());

    caption(grid.captionB(2), rules.slotPage(0), "Item");
    // A slot shows its item as a label in the value column, where the other pages have a widget.
    attach(new ItemLabel(owner, grid.valueB(2)), rules.slotPage(0));

    globalDropdownRow(true, 2, rules.localPage(0), "Play clips with arrangement",
                      GlobalParam::PlayClipsWithArrangement);

    globalDropdownRow(true, 2, rules.localPage(1), "Trigger action", GlobalParam::TriggerAction);

    // The tooltip goes to the caption, not to the dropdown.
    globalDropdownRow(true, 2, rules.localPage(2), "Use MIDI sections on fill",
                      GlobalParam::LoopSectionOfMidiItemSourceOnFill,
                      "Uses 'Loop section of item source' on fill also for MIDI items (experimental)");
  }

  // Fills row 3, which has no entry for scenes or groups and none for a slot's second page.
  void attachThirdRow() {
    const int a = grid.widgetAX();
    const int b = grid.widgetBX();

    caption(grid.captionA(3), rules.preferences(), "Preserve item cut on import",
            "Create section or glue before importing item into slot");
    attach(new GlueBeforeFillDropdown(owner, a, grid.rowY(3)), rules.preferences());

    caption(grid.captionA(3), rules.localOrSlotFirstPage(),
            defaultOrCellCaption("Default play stop time", "Play stop time"));
    // Follows the play start time row: the default on local page 0, the slot's own value on slot
    // page 0, and -1 for scenes.
    paramDropdown(a, 3, rules.localOrSlotFirstPage(),
                  defaultOrCellParam(GlobalParam::DefaultPlayStopTime, -1, SlotParam::PlayStopTime));

    globalDropdownRow(false, 3, rules.localPage(1), "Default offset mode", GlobalParam::DefaultOffsetMode);

    globalDropdownRow(false, 3, rules.localPage(2), "Record stop time", GlobalParam::RecordStopTime);

    caption(grid.captionB(3), rules.preferences(), "Keyboard control", "Enable Gridlark keyboard shortcuts");
    attach(new KeyboardControlDropdown(owner, b, grid.rowY(3)), rules.preferences());

    caption(grid.captionB(3), rules.slotPage(0), "Track");
    attach(new TrackLabel(owner, grid.valueB(3)), rules.slotPage(0));

    // Column B holds one global setting for each of the three local pages, and the rules let one
    // of them show at a time.
    globalDropdownRow(true, 3, rules.localPage(0), "Play arrangement with clips",
                      GlobalParam::PlayArrangementWithClips);

    globalDropdownRow(true, 3, rules.localPage(1), "Auto-select mode", GlobalParam::AutoSelectMode);

    globalDropdownRow(true, 3, rules.localPage(2), "Move items between tracks", GlobalParam::MoveItemsBetweenTracks,
                      "Moves item to target group track when moving/copying a clip");
  }

  Gridlark* owner;
  IGraphics* graphics;
  DetailPageRules rules;
  PanelGrid grid;
};

}  // namespace

// Without a GUI there is nothing to attach to, and the builder would hold a null graphics pointer.
// The builder is a temporary that ends with this statement while its controls live on, so nothing
// handed to them may refer back to it.
void Gridlark::layoutDetailPanel(int top) {
  if (!GetGUI()) return;
  DetailPanelBuilder(this, top).build();
}

}  // namespace gridlark

#pragma once
// A dialog template as plain data: caption, style, size and controls in
// dialog units. Templates are text files (resources/dialogs/NAME.dlg):
//
//   DIALOG EDITCLIENT 0 0 221 227
//   CAPTION "Edit Client"
//   STYLE popup caption sysmenu
//   FONT 8 "MS Sans Serif"
//   LTEXT 110 "" 8 5 205 7 noprefix
//   EDIT Name=100 "" 41 18 172 12 border tabstop autohscroll
//   ICONBUTTON Ok=924 "OK" 61 200 22 24 tabstop
//
// one control a line: kind, id, text, x, y, width, height, then style words.
// An id may carry a name (Name=100): the build makes a header of the named
// ids of each template (kName, typed by the control's kind), which is how
// the dialog's code names its controls. '#' starts a comment line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ControlKind {
  PushButton,
  DefPushButton,
  IconButton,  // owner-drawn command button
  CheckBox,    // automatic check box
  RadioButton, // automatic radio button
  GroupBox,
  LText,
  CText,
  RText,
  Frame,     // static frame or filled grey bar
  Edit,
  ListBox,
  ComboBox,  // drop-down list
};

// Control style words. Each applies to the kinds named; the parser
// refuses it on any other.
enum Style : std::uint32_t {
  kTabStop = 1u << 0,       // buttons, edits, lists, combos: Tab stops there
  kGroup = 1u << 1,         // any: starts a group (radio groups, arrow keys)
  kBorder = 1u << 2,        // edits, lists: a frame round the box
  kVScroll = 1u << 3,       // multi-line edits, lists, combos' lists: a vertical scroll bar
  kHScroll = 1u << 4,       // multi-line edits, lists: a horizontal scroll bar
  kDisabled = 1u << 5,      // any
  kHidden = 1u << 6,        // any
  kMultiLine = 1u << 7,     // edits
  kWantReturn = 1u << 8,    // multi-line edits: Enter starts a new line
  kAutoHScroll = 1u << 9,   // edits: scroll sideways instead of refusing what does not fit
  kAutoVScroll = 1u << 10,  // multi-line edits: scroll down instead of refusing lines
  kReadOnly = 1u << 11,     // edits
  kNotify = 1u << 12,       // lists: selection and double-click notifications
  kSort = 1u << 13,         // lists, combos
  kNoIntegralHeight = 1u << 14,  // lists: keep the height, not cut to whole items
  kUseTabStops = 1u << 15,  // lists: tabs expand to stops every 32 dialog units
  kNoPrefix = 1u << 16,     // static texts: '&' is shown, no mnemonic
  kGrayRect = 1u << 17,     // frames: a filled grey bar (also a frame's look without a word)
  kBlackFrame = 1u << 18,   // frames: a black outline
  kNoWordWrap = 1u << 19,   // left-aligned texts: lines are not broken
  kUpperCase = 1u << 21,    // edits: typed letters become capitals
  kPassword = 1u << 22,     // single-line edits: the text shows as stars
  kGrayFrame = 1u << 23,    // frames: a grey outline
};

struct ControlTemplate {
  ControlKind kind = ControlKind::LText;
  int id = -1;
  std::string text;  // Windows-1252
  int x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;
  std::string name;  // empty for a control the code does not name
  bool Has(Style s) const { return (style & s) != 0; }
};

// A control id as a dialog's code names it, carrying the kind its template
// gives the control: a helper that works on one kind takes that kind's id
// type, so a template that changes the kind no longer builds with it.
template <ControlKind K>
struct ControlId {
  static constexpr ControlKind kind = K;
  int id;
  constexpr operator int() const { return id; }
};
using ListBoxId = ControlId<ControlKind::ListBox>;
using ComboBoxId = ControlId<ControlKind::ComboBox>;
using EditId = ControlId<ControlKind::Edit>;
using RadioButtonId = ControlId<ControlKind::RadioButton>;
using CheckBoxId = ControlId<ControlKind::CheckBox>;

// A named control as the generated header lists it, for checking the
// header against the template the program has built in.
struct NamedControl {
  std::string_view name;
  int id;
  ControlKind kind;
};

// Dialog style words.
enum DialogStyle : std::uint32_t {
  kPopup = 1u << 0,       // a window of its own (every dialog is one)
  kCaption = 1u << 1,     // a title bar
  kSysMenu = 1u << 2,     // the title bar's Close
  kModalFrame = 1u << 3,  // a dialog frame, also without a caption
  kDlgFrame = 1u << 4,    // the same
  kVisible = 1u << 5,     // a modeless dialog shows at once (a modal one always shows)
  kCenter = 1u << 6,      // centred on the owner (or the screen)
};

struct DialogTemplate {
  std::string name;
  std::string caption;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = kPopup | kCaption | kSysMenu;
  int fontPoints = 8;
  std::string fontFace = "MS Sans Serif";
  std::vector<ControlTemplate> controls;
  const ControlTemplate* Find(int id) const;
};

// Parses template text; on a malformed line, returns nothing and puts the
// line number, the template's name and the reason into *error. A style
// word that the control's kind does not take is refused as malformed, and
// so are a name that is no identifier, a name given twice in one template
// and a name on a control without an id (-1).
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error = nullptr);

// The named template of the program's resources (resources/dialogs/NAME.dlg);
// defined apart from the parser, which builds without Qt for the id generator.
std::optional<DialogTemplate> LoadDialogTemplate(std::string_view name, std::string* error = nullptr);

}  // namespace platform

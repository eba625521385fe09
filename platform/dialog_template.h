#pragma once
// A dialog template as plain data: caption, style, size and controls in
// dialog units. Templates are text files (resources/dialogs/NAME.dlg):
//
//   DIALOG EDITCLIENT 0 0 221 227
//   CAPTION "Edit Client"
//   STYLE popup caption sysmenu
//   FONT 8 "MS Sans Serif"
//   LTEXT 110 "" 8 5 205 7 noprefix
//   EDIT 100 "" 41 18 172 12 border tabstop autohscroll
//   ICONBUTTON 924 "OK" 61 200 22 24 tabstop
//
// one control a line: kind, id, text, x, y, width, height, then style words.
// '#' starts a comment line.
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

// Style words; not every one applies to every kind.
enum Style : std::uint32_t {
  kTabStop = 1u << 0,
  kGroup = 1u << 1,
  kBorder = 1u << 2,
  kVScroll = 1u << 3,
  kHScroll = 1u << 4,
  kDisabled = 1u << 5,
  kHidden = 1u << 6,
  kMultiLine = 1u << 7,
  kWantReturn = 1u << 8,
  kAutoHScroll = 1u << 9,
  kAutoVScroll = 1u << 10,
  kReadOnly = 1u << 11,
  kNotify = 1u << 12,
  kSort = 1u << 13,
  kNoIntegralHeight = 1u << 14,
  kUseTabStops = 1u << 15,
  kNoPrefix = 1u << 16,
  kGrayRect = 1u << 17,   // Frame: a filled grey bar
  kBlackFrame = 1u << 18, // Frame: a black outline
  kNoWordWrap = 1u << 19,
  kOemConvert = 1u << 20,
  kUpperCase = 1u << 21,
  kPassword = 1u << 22,
  kGrayFrame = 1u << 23,  // Frame: a grey outline
};

struct ControlTemplate {
  ControlKind kind = ControlKind::LText;
  int id = -1;
  std::string text;  // Windows-1252
  int x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;
  bool Has(Style s) const { return (style & s) != 0; }
};

enum DialogStyle : std::uint32_t {
  kPopup = 1u << 0,
  kCaption = 1u << 1,
  kSysMenu = 1u << 2,
  kModalFrame = 1u << 3,
  kDlgFrame = 1u << 4,
  kVisible = 1u << 5,
  kCenter = 1u << 6,  // centred on the owner (or the screen)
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
// line number and reason into *error.
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error = nullptr);

// The named template of the program's resources (resources/dialogs/NAME.dlg).
std::optional<DialogTemplate> LoadDialogTemplate(std::string_view name);

}  // namespace platform

#pragma once
// For tests: acting on modal dialogs and message boxes as a user would,
// from inside the real modal loops, and reading what was shown.
//
// Once enabled, a modal dialog runs the action queued for its template name
// as soon as it is open; an action must end its dialog (the seam ends one
// left open, and any dialog without an action, and records it). Message
// boxes take the queued answer, else their default button, and are kept.
//
// With real message boxes, a box is the real window, run in its own loop;
// the action queued for it acts as the user, at the keyboard (Keyboard) or
// with the mouse. A box left open, or shown with no action, is closed with
// its default button and recorded as unhandled.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "platform/window.h"

namespace platform::seam {

void Enable();  // also clears everything queued and recorded
void Disable();

using DialogAction = std::function<void(Window dialog)>;
void OnDialog(std::string templateName, DialogAction action);
void AnswerMessageBox(MbResult answer);

void UseRealMessageBoxes(bool real);  // until the next Enable
using BoxAction = std::function<void()>;
void OnMessageBox(BoxAction action);

struct ShownBox {
  std::string ownerTemplate;  // the owner dialog's template, empty for a plain window
  MessageBoxRequest request;
  MbResult answer = MbResult::Ok;  // what the box returned
};
const std::vector<ShownBox>& ShownBoxes();
const std::vector<std::string>& OpenedDialogs();     // every modal dialog, in order
const std::vector<std::string>& UnhandledDialogs();  // opened without an action, or left open

// Keys for Key, KeyPress and KeyRelease: a letter or digit is its upper-case
// character ('N', '1'); the others are named here.
enum KeyCode : int {
  kSpace = 0x20,
  kEscape = 0x01000000,
  kTab = 0x01000001,
  kBacktab = 0x01000002,
  kBackspace = 0x01000003,
  kReturn = 0x01000004,
  kEnter = 0x01000005,
  kDelete = 0x01000007,
  kHome = 0x01000010,
  kEnd = 0x01000011,
  kLeft = 0x01000012,
  kUp = 0x01000013,
  kRight = 0x01000014,
  kDown = 0x01000015,
  kPageUp = 0x01000016,
  kPageDown = 0x01000017,
  kF4 = 0x01000033,
  kF10 = 0x01000039,
  kMenu = 0x01000055,
};

// A user's actions, delivered as real input events.
void Click(Window w, int id);                       // mouse press and release on a control
void SelectItem(Window w, int id, int index);       // click on a list item
void DoubleClickItem(Window w, int id, int index);  // double-click on a list item
void Type(Window w, int id, std::string_view text); // focus the control and type (Windows-1252)
void TypeUtf8(Window w, int id, std::string_view utf8);  // characters beyond Windows-1252 too
void ClearText(Window w, int id);                   // focus the edit and delete everything in it
void Key(Window w, int key, bool alt = false, bool shift = false);  // press and release
void KeyPress(Window w, int key, bool alt = false, bool autoRepeat = false);
void KeyRelease(Window w, int key, bool alt = false, bool autoRepeat = false);
// A key pressed and released where the keyboard's input goes now: the
// focused control of the active window, of a message box, or of a combo
// box's open list.
void Keyboard(int key, bool alt = false, bool shift = false);
void OpenDropDown(Window w, int id);  // F4 on the combo box, as a user opens it
bool DropDownOpen(Window w, int id);
// The open list of a combo box in the dialog's client coordinates; empty
// while it is closed.
Rect DropDownListRect(Window w, int id);
// How many items an open drop-down list shows whole; 0 while it is closed.
int DropDownRowsShown(Window w, int id);
// How many times a control beeped since Enable: an edit that took only part
// of what was typed or pasted.
int Beeps();
// Focuses the edit and pastes the text there, as a user does with the
// clipboard and Ctrl+V (Windows-1252).
void Paste(Window w, int id, std::string_view text);
// How many rows a list box shows: its inside height over its row height,
// a fraction when the last row shows only in part.
double ListRowsShown(Window w, int id);
// Whether a multi-line edit holds more than it shows, so that it scrolls.
bool EditScrolls(Window w, int id);
void SystemClose(Window w);  // the system menu's Close
void ProcessEvents();        // runs posted messages and timers that are due
void FireTimer(Window w, int id);  // a running timer of the window ticks now

// Context menus. A user asks for one of a control: with the right button on
// a list's row (-1: the middle of the control), or with the Menu key or
// Shift+F10 while the control has the focus. A menu that opens runs the
// action queued for it inside its loop; the action picks an item (or
// leaves with Esc). A menu without an action, or left open, is closed with
// nothing chosen and listed in UnhandledDialogs as "context menu".
enum class MenuRequest { RightClick, MenuKey, ShiftF10 };
void AskContextMenu(Window w, int id, MenuRequest how, int row = -1);
// Drags these files (their paths) from the desktop over the control and
// drops them in its middle, as a file manager does; whether the control
// took the drag.
bool DropFiles(Window w, int id, const std::vector<std::string>& paths);
using MenuAction = std::function<void()>;
void OnContextMenu(MenuAction action);
// The open menu's items as a screen reader has them (call from a menu's
// action): role ("menu item"), name (UTF-8, without the '&'), and whether
// it is the active one.
struct MenuItemHeard {
  std::string role;
  std::string name;
  bool active = false;
  friend bool operator==(const MenuItemHeard&, const MenuItemHeard&) = default;
};
std::vector<MenuItemHeard> OpenMenuItems();
// Chooses the open menu's item of this name as a user at the keyboard
// does: Down until it is the active one, then Enter; Esc when there is none.
void PickMenuItem(std::string_view name);
// How many context menus opened since Enable.
int MenusOpened();

// What a screen reader learns of a control (id 0: the window itself): its
// role ("button", "label", "text", "list", ...), its name, and its value.
struct AccessibleInfo {
  std::string role;
  std::string name;  // UTF-8
  std::string value;
  std::string description;
  std::string labelledBy;  // the name of what labels it (a radio button's group), empty for nothing
  bool checked = false;
  std::string toolTip;  // what shows while the pointer rests on it (UTF-8)
  bool shown = false;   // on the screen, so that a screen reader reads it
};
AccessibleInfo Accessible(Window w, int id);
// What a screen reader reads of a text control through its text interface:
// the caret, the selection, and the line the caret is on with its line
// break (UTF-8). `readable` is false for a control without that interface.
struct AccessibleTextInfo {
  bool readable = false;
  bool readOnly = false;
  int caret = 0;
  int selectionStart = 0, selectionEnd = 0;  // equal: nothing selected
  std::string lineAtCaret;
};
AccessibleTextInfo AccessibleText(Window w, int id);
// The same of the open help viewer's manual; not readable while it is closed.
AccessibleTextInfo HelpText();
// A piece of a text control's text as a screen reader asks for it through
// the text interface: the kind of piece, and whether the one at the
// offset, before it or after it. `answered` is false for a control without
// that interface.
enum class TextUnit { Character, Word, Sentence, Paragraph, Line, Whole };
enum class TextQuery { At, Before, After };
struct TextPiece {
  bool answered = false;
  std::string text;  // UTF-8
  int start = 0, end = 0;
  int length = 0;  // the control's whole text, in characters
};
TextPiece AccessibleTextPiece(Window w, int id, int offset, TextUnit unit, TextQuery query);
// The texts of the window that a screen reader reads as loose text when
// the window opens: shown labels that label nothing and show no list's
// choice (UTF-8).
std::vector<std::string> LooseTexts(Window w);
// The items a screen reader finds under a control, as it walks its
// children (a drop-down's list, and that list's items): their names, UTF-8.
std::vector<std::string> AccessibleItems(Window w, int id);
// From now on (until Enable or Disable), each change of a text told to
// screen readers is kept as the platform's bridge
// reads it: whether it came as a text update event (the only kind the bridge
// can read a change of a whole text from), and the text removed and
// inserted (UTF-8).
void RecordTextChanges();
struct TextChangeHeard {
  bool asUpdate = false;
  std::string removed, inserted;
};
const std::vector<TextChangeHeard>& TextChanges();
// A key pressed and released with Ctrl held, where the keyboard's input goes.
void ControlKey(Window w, int key);
// Whether the control shows a horizontal scroll bar, and where it stands.
bool HorizontalScrollBarShown(Window w, int id);
int HorizontalScrollPosition(Window w, int id);
// From now on (until the next Enable), the controls whose name changed, as
// announced to screen readers, in order.
void RecordAnnouncements();
struct Announcement {
  int id;
  std::string name;  // UTF-8
};
const std::vector<Announcement>& Announcements();
// From now on (until Enable or Disable), the program acts as it does with
// a screen reader listening; the focus it tells of a list's rows is kept:
// the control and the row.
void ListenAsScreenReader();
// Makes the window the active one, as a user's click on it does: its
// focused control hears that it has the focus.
void Activate(Window w);
// Asks for the window maximised, as a decoration's maximise button does;
// WindowSize tells the size of its inside, Maximized whether it is so.
void Maximize(Window w);
bool Maximized(Window w);
platform::Size WindowSize(Window w);
struct FocusHeard {
  int id;
  int row;
};
const std::vector<FocusHeard>& FocusEvents();
// The texts given to screen readers to say at once, as notifications of
// the active window (UTF-8), since Enable.
const std::vector<std::string>& Notifications();

// A control's text that does not show whole: the room its text needs in
// the control's font, and the room it has (pixels).
struct CutText {
  int id = 0;
  std::string text;  // UTF-8
  int needed = 0;
  int room = 0;
};
// Every control of the window whose text is cut: static texts, push
// buttons, check boxes, radio buttons, group box titles, closed combo
// boxes (their widest item), measured in their own widgets.
std::vector<CutText> CutTexts(Window w);

// A list box's lines (or a read-only listing's): the width of the widest in the list's font, the
// width the box keeps for a line, how far a horizontal scroll bar, shown or
// not, moves them (0: no scrolling), and how much of a line can be brought
// into view that way (the inside width and the scroll range).
struct ListLineRoom {
  int widest = 0;
  int room = 0;
  int scrollRange = 0;
  int reach = 0;
  bool scrollBarShown = false;
};
ListLineRoom ListLines(Window w, int id);

// The colour of one pixel of the window's client area as the screen would
// show it.
Color PixelAt(Window w, int x, int y);

// Renders a window as the screen would show it, to a PNG file.
bool Grab(Window w, const std::string& pngPath);

}  // namespace platform::seam

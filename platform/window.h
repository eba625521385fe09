#pragma once
// Windows and dialogs: a light handle to a top-level window or dialog, the
// operations on it and its child controls (addressed by control id), and
// the ways to create them. Texts cross this interface in Windows-1252.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/dialog_template.h"
#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/list_lines.h"
#include "platform/message.h"

namespace platform {

struct WindowState;

// The name a screen reader gives a control that no label names: what a
// list holds, for one.
struct ItemName {
  int id;
  const char* name;  // UTF-8
};

class Window {
 public:
  Window() = default;
  explicit Window(std::shared_ptr<WindowState> state) : s_(std::move(state)) {}

  // False for the empty handle and once the window has been destroyed.
  bool IsAlive() const;
  explicit operator bool() const { return IsAlive(); }
  friend bool operator==(const Window& a, const Window& b) { return a.s_ == b.s_; }

  std::string TemplateName() const;  // empty for a plain window
  Window Parent() const;

  // The window itself.
  void SetText(std::string_view text) const;  // caption
  // What screen readers say of the window after its caption when it opens:
  // what a dialog is about ("Invoice #1002, ...") (Windows-1252).
  void SetDescription(std::string_view text) const;
  Size ClientSize() const;
  Rect OuterRect() const;  // screen coordinates
  // Moves and sizes the outer window; the client area becomes what is left
  // inside the frame.
  void Move(int x, int y, int width, int height) const;
  void SetFocus() const;  // the window itself takes the keyboard focus
  bool HasFocus() const;  // the window itself, not one of its controls
  void Destroy() const;
  // Ends a modal dialog with this result; it leaves the screen at once and
  // its loop returns once the current message is done.
  void End(int result) const;
  bool IsShown() const;

  // Posted messages run after the current message has been handled.
  void PostCommand(int id, Notify notify = Notify::Clicked) const;
  void PostClose() const;  // the system menu's Close, posted

  void SetTimer(int id, int milliseconds) const;
  void KillTimer(int id) const;

  // Child controls by id.
  bool HasItem(int id) const;
  void SetItemText(int id, std::string_view text) const;
  std::string ItemText(int id, std::size_t bufferSize) const;  // cut to bufferSize - 1
  void EnableItem(int id, bool enable) const;
  bool IsItemEnabled(int id) const;
  void SetFocusItem(int id) const;
  // Moves the focus to the control, and has screen readers say with it
  // what the command just done did ("Address copied") (Windows-1252): the
  // control's description until the focus leaves it, or at once when it
  // has the focus already.
  void SetFocusItemTelling(int id, std::string_view result) const;
  // Has screen readers say the text now, as a notification of the window:
  // a change the user did not move the focus to (Windows-1252).
  void Say(std::string_view text) const;
  // Selects the whole text of an edit, as the dialog manager's focus does.
  void SelectItemText(int id) const;
  int FocusItem() const;  // the focused control's id, or 0
  void CheckItem(int id, bool checked) const;
  bool IsItemChecked(int id) const;
  // Limits what can be typed into an edit to this many characters; in a
  // multi-line edit a line break counts as two (CR LF).
  void LimitItemText(int id, int characters) const;
  void SetItemFont(int id, const FontDesc& font) const;
  Rect ItemRect(int id) const;  // in the window's client coordinates
  // Names these controls for screen readers, also once they are re-created.
  void NameItems(std::span<const ItemName> names) const;
  // Lets files from the desktop (a file manager) be dropped on the control:
  // the procedure gets Msg::DropFiles with their paths.
  void AcceptDroppedFiles(int id) const;
  // What a screen reader says of the control besides its name: what a
  // picture shows, for one (Windows-1252).
  void SetItemDescription(int id, std::string_view text) const;
  // The static text `id` shows what the list `listId` has chosen (an info
  // pane): screen readers learn that the list controls it, and do not read
  // it as loose text of the window.
  void ShowItemAsChoiceOf(int id, int listId) const;
  // The style words the dialog's template gives the control, 0 for none.
  std::uint32_t TemplateItemStyle(int id) const;
  // Destroys the control and makes a new one with the same id from the
  // template's entry, with these style words: a new control with nothing
  // in it, in the old one's place in the tab order (and with the focus if
  // the old one had it).
  void RecreateItem(int id, std::uint32_t style) const;
  // Sizes the window's client area in pixels, keeping its position; the
  // controls that lie wholly outside it are hidden until it holds them.
  void ResizeClient(int width, int height) const;
  // Keeps what the user can change in the window now: each edit's text,
  // each check box's and radio button's check, each list's and combo
  // box's choice, except those of the controls left out.
  void KeepAsUnchanged(std::span<const int> leftOut = {}) const;
  // Whether any of it differs now from what was kept.
  bool ChangedSinceKept() const;

  // List boxes and drop-down combo boxes.
  void ListReset(int id) const;
  int ListAdd(int id, std::string_view text) const;  // index of the new item (sorted lists sort it)
  // Empties the list and fills it with the lines, each with its item data,
  // in one update: the list then holds what ListReset followed by ListAdd
  // and ListSetData for each line in turn would leave (a sorted list sorts
  // them once, by the same comparison), with nothing selected and nothing
  // notified. Returns the row where the first line stands, -1 for none.
  int ListFill(int id, ListLines lines) const;
  // Removes one item, notifying nothing; the rows after it move up. Returns
  // the number of items left, -1 when there is no such item.
  int ListDelete(int id, int index) const;
  void ListSetData(int id, int index, std::int32_t data) const;
  std::int32_t ListData(int id, int index) const;
  int ListCount(int id) const;
  int ListSelection(int id) const;  // -1 when nothing is selected
  // Selects the item (-1 clears the selection); a list box scrolls it
  // into view.
  void ListSetSelection(int id, int index) const;
  // A list box's first row in view, and scrolling so that a row is first
  // (as far as the list goes).
  int ListTopIndex(int id) const;
  void ListSetTopIndex(int id, int index) const;
  std::string ListText(int id, int index) const;
  int ListFindPrefix(int id, std::string_view prefix) const;  // -1 when none
  int ListFindData(int id, std::int32_t data) const;           // the first row with it, -1 when none

  // The font the dialog's template asks for.
  FontDesc Font() const;

  const std::shared_ptr<WindowState>& State() const { return s_; }

 private:
  std::shared_ptr<WindowState> s_;
};

// A top-level window class: the procedure, the icon and the background.
struct WindowClass {
  std::string name;
  std::string icon;  // icon resource name
  Procedure procedure = nullptr;
  Color background{};
};

// Creates a fixed-size top-level window (no maximize, no sizing) whose outer
// size is `outer`. The procedure receives Msg::Create before this returns.
Window CreateMainWindow(const WindowClass& cls, std::string_view title, Size outer);
void ShowWindow(Window w);

// Creates a child control in pixels of the parent's client area. A non-empty
// cursor names the cursor resource shown over it.
void CreateChild(Window parent, const ControlTemplate& control, std::string_view cursor = {});

// Runs a modal dialog from the named template with `parent` disabled, and
// returns the result given to End. Dialogs nest.
int DialogBox(std::string_view templateName, Window parent, Procedure procedure);
int DialogBox(const DialogTemplate& tmpl, Window parent, Procedure procedure);
// Creates a modeless dialog owned by `owner` and returns at once.
Window CreateDialog(std::string_view templateName, Window owner, Procedure procedure);
Window CreateDialog(const DialogTemplate& tmpl, Window owner, Procedure procedure);

// Dialog units to pixels with the dialog font's base units.
Size DialogBaseUnits();
Rect DialogUnitsToPixels(int x, int y, int cx, int cy);

// Runs the message loop until PostQuit, and returns its exit code.
int RunMessageLoop();
void PostQuit(int exitCode);

Size ScreenSize();

}  // namespace platform

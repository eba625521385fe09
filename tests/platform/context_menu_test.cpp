// Context menus through the real widgets: asked for with the right button,
// the Menu key and Shift+F10, shown where they belong, read by screen
// readers as menu items, and the chosen command handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/context_menu.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"
#include "platform/window.h"

namespace {

using platform::Message;
using platform::Msg;
using platform::Notify;
using platform::Window;
namespace seam = platform::seam;
using MenuRequest = seam::MenuRequest;

constexpr char kTemplate[] = R"(
DIALOG MENUS 0 0 200 120
CAPTION "Menus"
STYLE popup caption sysmenu
LISTBOX 100 "" 5 5 100 100 notify tabstop vscroll border
LISTBOX 101 "" 110 5 80 60 notify tabstop vscroll border
PUSHBUTTON 200 "&Go" 110 105 40 12 tabstop
)";

constexpr int kFirst = 2001, kSecond = 2002, kThird = 2003;
constexpr platform::MenuItem kItems[] = {{kFirst, "&Statement..."}, {kSecond, "&Mail statement..."}, {kThird, "\xC9tat"}};

// What the dialog's procedure heard: the menu requests (control, point,
// by key), the commands, and the selection of list 100 when a request came.
struct Heard {
  std::vector<int> requests;
  std::vector<platform::Point> points;
  std::vector<bool> byKeyboard;
  std::vector<int> selectionAtRequest;
  std::vector<int> commands;
  std::vector<int> selectionNotices;
};
Heard g_heard;

bool MENUSPROC(Window d, const Message& m) {
  switch (m.kind) {
    case Msg::Init: return true;
    case Msg::ContextMenu: {
      g_heard.requests.push_back(m.id);
      g_heard.points.push_back(m.at);
      g_heard.byKeyboard.push_back(m.byKeyboard);
      g_heard.selectionAtRequest.push_back(d.ListSelection(100));
      // List 101 has no menu of its own: the request is not answered.
      if (m.id != 100) return false;
      if (const int chosen = platform::TrackContextMenu(d, m, kItems)) g_heard.commands.push_back(chosen);
      return true;
    }
    case Msg::Command:
      if (m.id == 100 && m.notify == Notify::SelChange) g_heard.selectionNotices.push_back(d.ListSelection(100));
      return true;
    default: return false;
  }
}

void RunMenus(const std::function<void(Window)>& act) {
  platform::Application::Ensure();
  seam::Enable();
  g_heard = {};
  std::string error;
  const std::optional<platform::DialogTemplate> t = platform::ParseDialogTemplate(kTemplate, &error);
  ASSERT_TRUE(t) << error;
  seam::OnDialog("MENUS", [&act](Window w) {
    for (int id : {100, 101})
      for (const char* line : {"Acme Tool Supply", "Bell Inc", "Cole & Sons"}) w.ListAdd(id, line);
    act(w);
    w.End(1);
  });
  platform::DialogBox(*t, Window(), MENUSPROC);
}

TEST(ContextMenu, EachWayOfAskingOpensTheMenuAndTheChosenItemIsHandedBack) {
  const struct {
    const char* what;
    MenuRequest how;
    const char* pick;
    int command;  // 0: none chosen
  } cases[] = {
      {"the right button", MenuRequest::RightClick, "Mail statement...", kSecond},
      {"the Menu key", MenuRequest::MenuKey, "Statement...", kFirst},
      {"Shift+F10", MenuRequest::ShiftF10, "\xC3\x89tat", kThird},
      {"left with Esc", MenuRequest::MenuKey, "no such item", 0},
  };
  for (const auto& c : cases) {
    std::vector<seam::MenuItemHeard> items;
    RunMenus([&](Window w) {
      seam::OnContextMenu([&] {
        items = seam::OpenMenuItems();
        seam::PickMenuItem(c.pick);
      });
      seam::AskContextMenu(w, 100, c.how, 1);
    });
    EXPECT_EQ(seam::MenusOpened(), 1) << c.what;
    EXPECT_TRUE(seam::UnhandledDialogs().empty()) << c.what;
    EXPECT_EQ(g_heard.requests, (std::vector<int>{100})) << c.what;
    EXPECT_EQ(g_heard.byKeyboard, (std::vector<bool>{c.how != MenuRequest::RightClick})) << c.what;
    EXPECT_EQ(g_heard.commands, c.command ? std::vector<int>{c.command} : std::vector<int>{}) << c.what;
    // Screen readers have the items as menu items, named without the '&';
    // asked with a key, the first is the active one, so that it is said.
    const bool byKey = c.how != MenuRequest::RightClick;
    ASSERT_EQ(items.size(), 3u) << c.what;
    EXPECT_EQ(items[0], (seam::MenuItemHeard{"menu item", "Statement...", byKey})) << c.what;
    EXPECT_EQ(items[1], (seam::MenuItemHeard{"menu item", "Mail statement...", false})) << c.what;
    EXPECT_EQ(items[2], (seam::MenuItemHeard{"menu item", "\xC3\x89tat", false})) << c.what;
  }
}

TEST(ContextMenu, TheRightButtonSelectsTheRowItIsOnFirst) {
  RunMenus([](Window w) {
    w.ListSetSelection(100, 0);
    seam::OnContextMenu([] { seam::PickMenuItem("Statement..."); });
    seam::AskContextMenu(w, 100, MenuRequest::RightClick, 2);
  });
  EXPECT_EQ(g_heard.selectionAtRequest, (std::vector<int>{2}));
  EXPECT_EQ(g_heard.selectionNotices, (std::vector<int>{2}));
  EXPECT_EQ(g_heard.commands, (std::vector<int>{kFirst}));
}

// A menu asked with a key stands below the caret row; one asked with the
// mouse where the mouse is: on the row clicked, inside the list.
TEST(ContextMenu, TheMenuGoesToTheCaretRowOrTheMouse) {
  platform::Rect list;
  RunMenus([&](Window w) {
    list = w.ItemRect(100);
    w.ListSetSelection(100, 2);
    seam::AskContextMenu(w, 100, MenuRequest::ShiftF10);
    seam::AskContextMenu(w, 100, MenuRequest::RightClick, 0);
  });
  ASSERT_EQ(g_heard.points.size(), 2u);
  const platform::Point byKey = g_heard.points[0], byMouse = g_heard.points[1];
  for (const platform::Point p : {byKey, byMouse}) {
    EXPECT_GT(p.x, list.left);
    EXPECT_LT(p.x, list.right);
  }
  // Row 2 lies below row 0.
  EXPECT_GT(byKey.y, byMouse.y);
  EXPECT_GT(byMouse.y, list.top);
  // Neither menu had an action: each was closed with nothing chosen.
  EXPECT_EQ(seam::MenusOpened(), 2);
  EXPECT_TRUE(g_heard.commands.empty());
  EXPECT_EQ(seam::UnhandledDialogs(), (std::vector<std::string>{"context menu", "context menu"}));
}

TEST(ContextMenu, AControlWithoutAMenuOpensNone) {
  RunMenus([](Window w) {
    for (MenuRequest how : {MenuRequest::RightClick, MenuRequest::MenuKey, MenuRequest::ShiftF10})
      seam::AskContextMenu(w, 101, how, 0);
  });
  // Each way asked once, of the list itself and not again of the dialog.
  EXPECT_EQ(g_heard.requests, (std::vector<int>{101, 101, 101}));
  EXPECT_EQ(seam::MenusOpened(), 0);
}

}  // namespace

#include "services/buttons.h"

#include <array>
#include <utility>

#include "services/sounds.h"

namespace services {
namespace {

using platform::DC;
using platform::DrawAction;
using platform::DrawItem;
using platform::Rect;

constexpr platform::Pen kDarkGreyPen{platform::PenStyle::Solid, 0, platform::Rgb(128, 128, 128)};

constexpr std::array<std::pair<int, const char*>, 4> kPictures{{
    {1001, "CLIENT"}, {1002, "INVOICE"}, {1003, "REPORT"}, {1004, "SETUP"}}};

void Face(DC& dc, const Rect& r) {
  dc.SelectPen(platform::kBlackPen);
  dc.SelectBrush(platform::kLtGrayBrush);
  dc.Rectangle(r.left, r.top, r.right, r.bottom);
}

// The sunken edge: a shadow along the top and left inner edges.
void SunkenEdge(DC& dc, const Rect& r) {
  dc.SelectPen(kDarkGreyPen);
  dc.MoveTo(r.right - 1, r.top + 1);
  dc.LineTo(r.left + 1, r.top + 1);
  dc.LineTo(r.left + 1, r.bottom - 1);
  dc.SelectPen(platform::kBlackPen);
}

// The raised edge: a two-pixel shadow along the bottom and right inner
// edges, and a highlight along the left and top ones.
void RaisedEdge(DC& dc, const Rect& r) {
  dc.SelectPen(kDarkGreyPen);
  dc.MoveTo(r.left + 1, r.bottom - 2);
  dc.LineTo(r.right - 2, r.bottom - 2);
  dc.LineTo(r.right - 2, r.top);
  dc.MoveTo(r.left + 1, r.bottom - 3);
  dc.LineTo(r.right - 3, r.bottom - 3);
  dc.LineTo(r.right - 3, r.top + 1);
  dc.SelectPen(platform::kWhitePen);
  dc.MoveTo(r.left + 1, r.bottom - 3);
  dc.LineTo(r.left + 1, r.top + 1);
  dc.LineTo(r.right - 2, r.top + 1);
}

}  // namespace

void DrawPictureButton(const DrawItem& item) {
  // Focus changes draw nothing: these buttons show no focus mark.
  if (item.action == DrawAction::Focus || !item.dc) return;
  DC& dc = *item.dc;
  Face(dc, item.rc);
  int at = item.selected ? 2 : 1;
  for (const auto& [id, name] : kPictures)
    if (id == item.id) dc.DrawBitmap(name, at, at);
  if (item.selected) {
    SunkenEdge(dc, item.rc);
    PlayClick();
  } else {
    RaisedEdge(dc, item.rc);
  }
}

void DrawIconButton(const DrawItem& item) {
  if (!item.dc) return;
  DC& dc = *item.dc;
  Rect r = item.rc;
  Face(dc, r);
  if (item.action == DrawAction::Select || item.focus) {
    r = r.Inflated(-1);
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
  }
  int at = item.selected ? 4 : 3;
  dc.DrawIcon(at, at, item.id);
  if (item.selected) {
    SunkenEdge(dc, r);
    PlayHighClick();
  } else {
    RaisedEdge(dc, r);
  }
}

bool AnswerDrawItem(const platform::Message& m) {
  if (m.kind != platform::Msg::DrawItem || !m.draw) return false;
  DrawIconButton(*m.draw);
  return true;
}

}  // namespace services

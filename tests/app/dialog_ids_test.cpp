// The generated id headers against the templates the program has built in:
// every name a header gives stands in its template with the same id and
// kind, and every template that names a control has its header here.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "accounts/ids/SENDPREVIEW.h"
#include "clients/ids/EDITCLIENT.h"
#include "clients/ids/MINISELECTCLIENT.h"
#include "clients/ids/SELECTCLIENT.h"
#include "invoices/ids/EDITCHARGE.h"
#include "invoices/ids/EDITINVOICE.h"
#include "invoices/ids/SELECTINVOICE.h"
#include "platform/application.h"
#include "platform/dialog_template.h"
#include "print/ids/GETFILENAME.h"
#include "print/ids/PRINTENVELOPE.h"
#include "print/ids/PRINTPREV.h"
#include "reports/ids/DATE.h"
#include "reports/ids/REPORT.h"
#include "setup/ids/DIAL.h"
#include "setup/ids/NAMEDIALOG.h"

namespace {

struct Header {
  const char* dialog;
  std::span<const platform::NamedControl> named;
};

// The string serves two lookups: it is the name handed to LoadDialogTemplate, and it is compared
// with the file stem of a .dlg file. A newly generated header has to be entered here by hand, or
// the second test fails for its template.
const Header kHeaders[] = {
    {"EDITCLIENT", ids::editclient::kNamed},
    {"MINISELECTCLIENT", ids::miniselectclient::kNamed},
    {"SELECTCLIENT", ids::selectclient::kNamed},
    {"EDITCHARGE", ids::editcharge::kNamed},
    {"EDITINVOICE", ids::editinvoice::kNamed},
    {"SELECTINVOICE", ids::selectinvoice::kNamed},
    {"GETFILENAME", ids::getfilename::kNamed},
    {"PRINTENVELOPE", ids::printenvelope::kNamed},
    {"PRINTPREV", ids::printprev::kNamed},
    {"DATE", ids::date::kNamed},
    {"REPORT", ids::report::kNamed},
    {"DIAL", ids::dial::kNamed},
    {"NAMEDIALOG", ids::namedialog::kNamed},
    {"SENDPREVIEW", ids::sendpreview::kNamed},
};

// Returns null for a dialog without a header, which the second test uses as its answer. The
// pointer leads into the static table, so it stays valid.
const Header* HeaderOf(const std::string& dialog) {
  for (const Header& h : kHeaders)
    if (dialog == h.dialog) return &h;
  return nullptr;
}

TEST(DialogIds, EachGeneratedNameHasItsIdAndKindInTheBuiltInTemplate) {
  platform::Application::Ensure();
  for (const Header& h : kHeaders) {
    std::string error;
    auto t = platform::LoadDialogTemplate(h.dialog, &error);
    ASSERT_TRUE(t) << error;
    int namedInTemplate = 0;
    for (const platform::ControlTemplate& c : t->controls) namedInTemplate += !c.name.empty();
    // The loop below only proves that what the header lists is in the template. Equal counts cover
    // the other direction: with five named controls and four header entries the loop would pass,
    // but this check fails.
    EXPECT_EQ(static_cast<std::size_t>(namedInTemplate), h.named.size()) << h.dialog;
    for (const platform::NamedControl& n : h.named) {
      const platform::ControlTemplate* c = t->Find(n.id);
      // Has to be an ASSERT, since the next lines read through c.
      ASSERT_NE(c, nullptr) << h.dialog << " " << n.name;
      EXPECT_EQ(c->name, n.name) << h.dialog;
      EXPECT_EQ(c->kind, n.kind) << h.dialog << " " << n.name;
    }
  }
}

TEST(DialogIds, EveryTemplateThatNamesAControlHasAHeader) {
  // The macro must expand to a string literal, because it is joined to the path at compile time. A
  // file DATE.dlg yields the dialog name "DATE".
  for (const auto& entry : std::filesystem::directory_iterator(QUORVANE_SOURCE_DIR "/resources/dialogs")) {
    if (entry.path().extension() != ".dlg") continue;
    std::string dialog = entry.path().stem().string();
    auto t = platform::LoadDialogTemplate(dialog);
    ASSERT_TRUE(t) << dialog;
    bool names = false;
    for (const platform::ControlTemplate& c : t->controls) names |= !c.name.empty();
    // Comparing the two booleans catches both mismatches: named controls without a header, and a
    // header for a template that names none.
    EXPECT_EQ(names, HeaderOf(dialog) != nullptr) << dialog;
  }
}

}  // namespace

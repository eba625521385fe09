// The envelope page drawn on the recording device context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/recording_dc.h"
#include "platform/test_seam.h"
#include "print/load_and_draw.h"
#include "tests/print/invoice_fixture.h"

namespace {

namespace seam = platform::seam;
using print_test::Client;

// One drawn text and the point it was drawn at. The defaulted equality lets EXPECT_EQ compare
// whole vectors, so a missing, extra or reordered line fails just as a shifted one does.
struct Line {
  int x, y;
  std::string text;
  friend bool operator==(const Line&, const Line&) = default;
};

class EnvelopeLayout : public print_test::InvoiceFiles {
 protected:
  void SetUp() override {
    InvoiceFiles::SetUp();
    platform::Application::Ensure();
    seam::Enable();
    // Three of these four lines print, which is what puts the address block at 541. If a fourth
    // were long enough to count, the block would start one line of 67 lower, at 608.
    WriteSetting("CompanyLine1", "Quorvane Test Co");
    WriteSetting("CompanyLine2", "Q");  // one character: neither printed nor counted
    WriteSetting("CompanyLine3", "12 High St");
    WriteSetting("CompanyLine4", "Springfield, IL  62702");
  }
  // A landscape #10 envelope whose printable area is 2850 x 1237.
  std::vector<Line> Draw(std::int16_t client, int returnAddress) {
    platform::RecordingDC dc;
    dc.SetDeviceCaps(2850, 1237, 300);
    print::LoadAndDrawEnvelope(dc, books, client, returnAddress, platform::Window());
    std::vector<Line> out;
    // The texts are kept in drawing order, and the font is checked on each of them. The expected
    // width follows from the printable width in integer arithmetic: 2850 / 80 is 35, less 6 is 29.
    for (const platform::DrawCall& c : dc.CallsNamed("TextOut")) {
      out.push_back({c.args[0], c.args[1], c.text});
      EXPECT_EQ(c.font.face, "Times New Roman");
      EXPECT_EQ(c.font.height, -67);
      EXPECT_EQ(c.font.width, 2850 / 80 - 6);
      EXPECT_EQ(c.font.pitch, platform::Pitch::Variable);
      EXPECT_EQ(c.font.family, platform::Family::Roman);
    }
    EXPECT_EQ(dc.CurrentBkMode(), platform::BkMode::Transparent);
    return out;
  }
};

TEST_F(EnvelopeLayout, ReturnAddressAndAddressBlock) {
  // Three return-address lines of 67: the address starts at 5 + 3 * 67 + 5 * 67.
  WriteClients({Client("Ann Archer", "Acme", "Suite 4"), Client("Bo Bell", ""), Client("", "Cole & Sons")});
  const std::vector<Line> returnLines{{0, 5, "Quorvane Test Co"}, {0, 72, "12 High St"}, {0, 139, "Springfield, IL  62702"}};
  struct Case {
    std::int16_t client;
    std::vector<Line> address;
  };
  // The address stands at the same place with and without the return address, so leaving that out
  // must not move the block up. Clients 1 and 2 have no suite, and their city closes up to 675.
  // The attention line comes at 843, about one and a half lines below the city.
  const Case cases[] = {
      {0,
       {{1025, 541, "Acme"}, {1025, 608, "1 Main St"}, {1025, 675, "Suite 4"}, {1025, 742, "Springfield, IL  62701"},
        {1025, 742 + 134 - 33, "Attention: Ann Archer"}}},
      {1, {{1025, 541, "Bo Bell"}, {1025, 608, "1 Main St"}, {1025, 675, "Springfield, IL  62701"}}},
      {2, {{1025, 541, "Cole & Sons"}, {1025, 608, "1 Main St"}, {1025, 675, "Springfield, IL  62701"}}},
  };
  for (const Case& c : cases) {
    for (int flag : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "client " << c.client << " flag " << flag);
      std::vector<Line> want = flag ? returnLines : std::vector<Line>{};
      want.insert(want.end(), c.address.begin(), c.address.end());
      EXPECT_EQ(Draw(c.client, flag), want);
    }
  }
}

// Unlike a missing suite, an empty first address line is still drawn, as an empty text at 608, and
// the city stays at 675.
TEST_F(EnvelopeLayout, AnEmptyFirstAddressLineKeepsItsPlace) {
  store::ClientRecord c = Client("Di Dunn", "");
  store::SetText(c.Address1, "");
  WriteClients({c});
  const std::vector<Line> lines = Draw(0, 0);
  const std::vector<Line> want{{1025, 541, "Di Dunn"}, {1025, 608, ""}, {1025, 675, "Springfield, IL  62701"}};
  EXPECT_EQ(lines, want);
}

TEST_F(EnvelopeLayout, AFontThatCannotBeHadFeedsAnEmptyEnvelope) {
  platform::RecordingDC dc;
  dc.SetDeviceCaps(2850, 1237, 300);
  // With this face missing the font cannot be made: no text reaches the page, and the one box
  // shown tells the user.
  dc.MissFace("Times New Roman");
  print::LoadAndDrawEnvelope(dc, books, 0, 1, platform::Window());
  EXPECT_TRUE(dc.CallsNamed("TextOut").empty());
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Error with envelope font!");
  EXPECT_EQ(seam::ShownBoxes()[0].request.icon, platform::MbIcon::None);
  EXPECT_EQ(seam::ShownBoxes()[0].request.caption, "Quorvane");
}

}  // namespace

// The help viewer opens the manual at its top and the reader moves by its
// internal links, so every link must land on an anchor and every section must
// be reachable from the contents at the top.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "file_bytes.h"

namespace {

using quorvane_test::ReadFileBytes;
using quorvane_test::SourcePath;

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    found.insert((*it)[1].str());
  }
  return found;
}

class HelpFile : public testing::Test {
 protected:
  void SetUp() override {
    const auto bytes = ReadFileBytes(SourcePath("resources/QUORVAN.HLP"));
    html_.assign(bytes.begin(), bytes.end());
    ASSERT_FALSE(html_.empty()) << "resources/QUORVAN.HLP is missing";
    anchors_ = Matches(html_, std::regex(R"re(<a name="([^"]+)")re"));
  }

  std::string html_;
  std::set<std::string> anchors_;
};

TEST_F(HelpFile, EveryInternalLinkLandsOnAnAnchor) {
  for (const auto& target : Matches(html_, std::regex(R"re(href="#([^"]*)")re"))) {
    EXPECT_TRUE(anchors_.count(target)) << "link to missing anchor #" << target;
  }
}

TEST_F(HelpFile, ContentsAtTheTopLinkToEverySection) {
  const auto top = html_.find("<a name=\"contents\">");
  ASSERT_NE(top, std::string::npos) << "the manual must open on its contents";
  ASSERT_EQ(html_.find("<a name="), top) << "the contents must be the first anchor";
  const auto end = html_.find("<hr>", top);
  ASSERT_NE(end, std::string::npos);
  const auto listed =
      Matches(html_.substr(top, end - top), std::regex(R"re(href="#([^"]*)")re"));
  for (const auto& anchor : anchors_) {
    if (anchor != "contents") {
      EXPECT_TRUE(listed.count(anchor)) << "section #" << anchor << " is not in the contents";
    }
  }
}

}  // namespace

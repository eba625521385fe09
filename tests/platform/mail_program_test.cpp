// Thunderbird's -compose value: each value in single quotes, which a quote
// inside cannot end, and the attachment as a file:/// address.
#include <gtest/gtest.h>

#include "platform/mail_program.h"

namespace {

TEST(MailProgram, ThunderbirdsComposeValueKeepsEachValueWhole) {
  platform::MailMessage m;
  m.to = "jo@acme.example";
  m.subject = "Invoice 00001001 from O'Brien, Inc";
  m.body = "Hello,\n\nit's attached.\n";
  m.attachment = "/run/user/1000/quorvane/mail-Ab1/Invoice 1,2%.pdf";
  EXPECT_EQ(platform::ThunderbirdComposeValue(m),
            "to='jo@acme.example',subject='Invoice 00001001 from O\xE2\x80\x99" "Brien, Inc',"
            "body='Hello,\n\nit\xE2\x80\x99s attached.\n',"
            "attachment='file:///run/user/1000/quorvane/mail-Ab1/Invoice%201%2C2%25.pdf'");
  m.to.clear();
  m.attachment = "/tmp/\xC3\xA9t\xC3\xA9.pdf";
  EXPECT_EQ(platform::ThunderbirdComposeValue(m).substr(0, 8), "subject=");
  EXPECT_NE(platform::ThunderbirdComposeValue(m).find("attachment='file:///tmp/%C3%A9t%C3%A9.pdf'"), std::string::npos);
}

}  // namespace

// A telephone number's clean-up and its long-distance and local forms.
#include <gtest/gtest.h>

#include "setup/phone_forms.h"

namespace {

struct Forms {
  const char* phone;
  const char* cleaned;
  const char* longDistance;
  const char* local;
};

TEST(PhoneForms, CleanedLongDistanceAndLocal) {
  const Forms cases[] = {
      {"(312) 555-1212", "-312-555-1212", "312-555-1212", "555-1212"},
      {"1-800-555-1212", "1-800-555-1212", "800-555-1212", "555-1212"},
      {"555-1212", "555-1212", "555-1212", "555-1212"},
      {"5551212", "5551212", "5551212", "5551212"},
      {"15551212", "15551212", "5551212", "5551212"},      // a leading 1 without a dash goes too
      {"1 (800) 555.1212", "1-800-555-1212", "800-555-1212", "555-1212"},
      {"312.555.1212 x12", "312-555-1212-12", "312-555-1212-12", "555-1212-12"},
      {"2--3---4----5", "2-3--4--5", "2-3--4--5", "2-3--4--5"},  // n dashes become n/2, rounded up
      {"a1b", "-1-", "", ""},                               // the 1 is taken for the long-distance 1
      {"--", "-", "", ""},
      {"", "", "", ""},
      {"(312)5551212", "-312-5551212", "312-5551212", "5551212"},
      {"312--5551212", "312-5551212", "312-5551212", "5551212"},
      {"2223334444", "2223334444", "2223334444", "3334444"},  // ten digits: the first three go
  };
  for (const Forms& f : cases) {
    std::string cleaned = setup::CleanPhoneNumber(f.phone);
    std::string longDistance = setup::LongDistanceForm(cleaned);
    EXPECT_EQ(cleaned, f.cleaned) << f.phone;
    EXPECT_EQ(longDistance, f.longDistance) << f.phone;
    EXPECT_EQ(setup::LocalForm(longDistance), f.local) << f.phone;
  }
}

}  // namespace

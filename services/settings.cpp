/*
 * Reads and writes the settings through one table that gives each key its name, default and buffer
 * size. The readers and writers look their row up with InfoOf and then go to the settings file
 * through the platform's profile calls, so a written value is seen by the next read. Flags are
 * stored as text and read back as integers.
 */
#include "services/settings.h"

#include <array>

#include "platform/profile.h"

namespace services {
namespace {

// Rows must stand in the order of the Setting enum, because InfoOf indexes by position and never
// compares the `setting` field. IndentMultiLines, for example, has the value 12 and must be the
// thirteenth row.
constexpr std::array<SettingInfo, 16> kSettings{{
    {Setting::ClientFile, "ClientFile", "clients.db", 0, 144},
    {Setting::ChargeFile, "ChargeFile", "charges.db", 0, 144},
    {Setting::InvoiceFile, "InvoiceFile", "invoices.db", 0, 144},
    {Setting::StandardChargesFile, "StandardChargesFile", "scharges.db", 0, 144},
    {Setting::CompanyLine1, "CompanyLine1", "", 0, 80},
    {Setting::CompanyLine2, "CompanyLine2", "", 0, 80},
    {Setting::CompanyLine3, "CompanyLine3", "", 0, 80},
    {Setting::CompanyLine4, "CompanyLine4", "", 0, 80},
    {Setting::CompanyLine5, "CompanyLine5", "", 0, 80},
    {Setting::NoteLine, "NoteLine", "", 0, 80},
    {Setting::ModemPort, "ModemPort", "", 0, 10},
    {Setting::DialingPrefix, "DialingPrefix", "", 0, 20},
    {Setting::IndentMultiLines, "IndentMultiLines", nullptr, 1, 0},
    {Setting::PrePrintedEnvelopes, "PrePrintedEnvelopes", nullptr, 0, 0},
    {Setting::UsingLetterhead, "UsingLetterhead", nullptr, 0, 0},
    {Setting::PaymentTerms, "PaymentTerms", nullptr, 30, 0},
}};

}  // namespace

const SettingInfo& InfoOf(Setting s) { return kSettings[static_cast<std::size_t>(s)]; }

std::string ReadText(Setting s) {
  const SettingInfo& i = InfoOf(s);
  // Flag rows have a null default and a buffer size of 0; read as text, they fall back to "" and
  // 80.
  return platform::GetPrivateProfileString(kSettingsSection, i.key, i.defaultText ? i.defaultText : "",
                                           i.bufferSize ? i.bufferSize : 80, kSettingsFile);
}

int ReadFlag(Setting s) { return ReadFlag(s, InfoOf(s).defaultFlag); }

int ReadFlag(Setting s, int defaultValue) {
  // The number is returned as read, not reduced to 0 or 1: PaymentTerms gives its days, 30 when
  // the key is absent.
  return platform::GetPrivateProfileInt(kSettingsSection, InfoOf(s).key, defaultValue, kSettingsFile);
}

bool WriteText(Setting s, const std::string& value) {
  return platform::WritePrivateProfileString(kSettingsSection, InfoOf(s).key, value, kSettingsFile);
}

bool WriteFlag(Setting s, bool on) { return WriteText(s, on ? "1" : "0"); }

}  // namespace services

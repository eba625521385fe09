#pragma once
// Every key of the settings file "quorvan.ini", section "Quorvane", with
// its default and the buffer it is read into. Nothing is cached: each
// reader reads the file when it needs the value.
#include <cstddef>
#include <string>

namespace services {

inline constexpr char kSettingsSection[] = "Quorvane";
inline constexpr char kSettingsFile[] = "quorvan.ini";

enum class Setting {
  ClientFile,
  ChargeFile,
  InvoiceFile,
  StandardChargesFile,
  CompanyLine1,
  CompanyLine2,
  CompanyLine3,
  CompanyLine4,
  CompanyLine5,
  NoteLine,
  ModemPort,
  DialingPrefix,
  IndentMultiLines,
  PrePrintedEnvelopes,
  UsingLetterhead,
  PaymentTerms,  // days after its date that an invoice is due; written by no dialog
};

struct SettingInfo {
  Setting setting;
  const char* key;
  const char* defaultText;  // text keys
  int defaultFlag;          // flag keys
  std::size_t bufferSize;   // text keys: bytes with the NUL; 0 for flags
};

const SettingInfo& InfoOf(Setting s);

std::string ReadText(Setting s);
// A flag with the table's default, or with the reader's own where the
// readers of a key disagree on it.
int ReadFlag(Setting s);
int ReadFlag(Setting s, int defaultValue);
// Writes through the settings file's temporary file and rename, so the
// file is never left cut short; false when it could not be written (the
// file then keeps what it had).
bool WriteText(Setting s, const std::string& value);
bool WriteFlag(Setting s, bool on);  // "1" or "0"

}  // namespace services

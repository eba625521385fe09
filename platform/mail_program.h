#pragma once
// The desktop's mail program: a new message with a file attached, opened
// in the program that the desktop opens mailto: links with. Plain POSIX:
// every program is started with its arguments as a list, never through a
// shell. Texts here are UTF-8, as the desktop's programs take them.
//
// The mail program is found as xdg-mime reports the mailto: handler. For
// Thunderbird (or Icedove), whose way through xdg-email loses the
// attachment, the message is made with its own -compose; for any other,
// with xdg-email --attach. A handler that is a web browser takes no
// attachment.
#include <string>

namespace platform {

struct MailMessage {
  std::string to;          // the address; empty: the message has none yet
  std::string subject;
  std::string body;        // lines ended by '\n'
  std::string attachment;  // the absolute path of the file to attach
};

enum class MailOutcome {
  Opened,              // the mail program took the message
  NoMailProgram,       // xdg-utils is missing, or no program opens mailto: links
  TakesNoAttachments,  // the mailto: handler is a web browser
  Failed,              // the mail program, or xdg-email, did not take it
};

struct MailResult {
  MailOutcome outcome = MailOutcome::Failed;
  std::string program;  // the mail program's name as the desktop gives it, when one was found
  std::string detail;   // what went wrong, in words; empty when opened
};

// Opens the new message. Waits for the program that takes it while it
// says whether it did; a mail program that is still running after a few
// seconds has the message open, and is left running.
MailResult OpenMailMessage(const MailMessage& message);

// Thunderbird's -compose value for the message: to, subject, body and the
// attachment as a file:/// address, each in single quotes (a quote within
// the subject or body becomes a typographic apostrophe).
std::string ThunderbirdComposeValue(const MailMessage& message);

// A new folder that only this user may enter (0700), for one message's
// attachment: under $XDG_RUNTIME_DIR/quorvane, else the cache folder
// ($XDG_CACHE_HOME/quorvane, else ~/.cache/quorvane). Empty, with `why`,
// when none could be made.
std::string NewAttachmentFolder(std::string& why);

}  // namespace platform

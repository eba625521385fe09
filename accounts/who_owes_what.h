#pragma once
// Who owes what in the window: the listing as of today with the settings'
// terms, in the report's listing window ("REPORT" as "Who Owes What"),
// with Print, which prints it as the report prints, and Cancel.
#include "platform/window.h"

namespace accounts {

inline constexpr char kWhoOwesWhatJobName[] = "Quorvane - Who owes what";

void OpenWhoOwesWhat(platform::Window owner);

bool WHOOWESWHAT(platform::Window dialog, const platform::Message& m);

}  // namespace accounts

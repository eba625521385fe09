#pragma once
// The purge: every live invoice of a date range whose paid state matches
// PaidFilter is deleted with its charges, at most 400 at a time, after one
// confirmation that says how many will go. Before the first deletion the
// data files are copied into a new folder under "backups" in the data home.
#include <string_view>

#include "platform/window.h"

namespace invoices {

// `caller` is the dialog the purge was started from; the confirmation and
// the reports of failures belong to its main window.
void PurgeInvoices(platform::Window caller, std::string_view from, std::string_view to);

}  // namespace invoices

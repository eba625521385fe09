#pragma once
// Printed copies of an invoice: each copy one job on the device context.
#include <functional>

#include "platform/dc.h"
#include "platform/window.h"
#include "store/books.h"
#include "store/records.h"

namespace print {

inline constexpr char kInvoiceJobName[] = "Quorvane - Invoice print";

// Prints `copies` copies of the invoice, each as one job named
// kInvoiceJobName, calling beforeCopy(i) before copy i (from 1). Returns
// false when there is no device context or a copy's job cannot start;
// nothing more is tried then, and the copies already printed stay printed.
bool PrintInvoiceCopies(platform::DC* dc, const store::Books& books, const store::InvoiceRecord& invoice, int copies,
                        platform::Window mainWindow, const std::function<void(int copy)>& beforeCopy = {});

}  // namespace print

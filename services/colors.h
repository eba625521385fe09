#pragma once
// The program's grey treatment of controls: light grey background and
// black text for the control kinds each kind of window greys.
#include "platform/message.h"

namespace services {

enum class GreyScheme {
  MainWindow,        // message boxes, the dialog itself and statics
  AllButEntries,     // everything except edits and list boxes
  All,               // every kind
  DialogAndStatics,  // the dialog itself and statics only
};

// Answers a colour request with the grey treatment when the scheme greys
// the asking kind; returns whether it answered.
bool AnswerControlColor(GreyScheme scheme, const platform::Message& m);

}  // namespace services

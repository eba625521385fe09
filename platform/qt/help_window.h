#pragma once
// Internal: the help viewer, a window of its own (named "Quorvane Help")
// holding the manual. The manual reads by keyboard as any document does:
// a caret the arrows move, so that a screen reader reads the line, word
// or character it reaches and can read on from it; Tab and Shift+Tab go
// from link to link, each said as a link, and Enter follows it, the caret
// going to the section it leads to.
#include <QTextBrowser>
#include <QWidget>

namespace platform {

// The manual itself: its links said as the keyboard reaches them.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

 protected:
  bool focusNextPrevChild(bool next) override;
};

class HelpWindow : public QWidget {
 public:
  HelpWindow();
  void Open(const QString& path);
  QTextBrowser* Browser() const { return browser_; }

 private:
  void GoTo(const QUrl& link);
  HelpBrowser* browser_;
};

}  // namespace platform

#include "platform/qt/help_window.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/accessibility.h"

namespace platform {
namespace {

// Where a named anchor ("#export") stands in the document; -1 when it is
// nowhere.
int AnchorPosition(const QTextDocument* doc, const QString& name) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    // An empty named anchor before a heading lands on the heading's block.
    if (b.charFormat().anchorNames().contains(name)) return b.position();
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.isValid() && f.charFormat().anchorNames().contains(name)) return f.position();
    }
  }
  return -1;
}

}  // namespace

bool HelpBrowser::focusNextPrevChild(bool next) {
  const bool moved = QTextBrowser::focusNextPrevChild(next);
  // Tab and Shift+Tab select the next or the previous link: it is said as one.
  const QTextCursor c = textCursor();
  if (moved && c.hasSelection() && ScreenReaderListening())
    Announce(window(), c.selectedText().trimmed() + QStringLiteral(" link"));
  return moved;
}

HelpWindow::HelpWindow() : browser_(new HelpBrowser(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Quorvane Help");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(false);
  browser_->setAccessibleName("Quorvane Help");
  // A caret for the keyboard, as a document has: what it reaches is read.
  browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  QObject::connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { GoTo(link); });

  resize(560, 480);
}

void HelpWindow::Open(const QString& path) {
  browser_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
  // The index is the top of the file: the caret starts there.
  QTextCursor top(browser_->document());
  browser_->setTextCursor(top);
  browser_->setFocus(Qt::OtherFocusReason);
}

// A link within the manual moves the caret to its section's start, where
// a screen reader reads on; the view follows the caret.
void HelpWindow::GoTo(const QUrl& link) {
  if (!link.fragment().isEmpty() && (link.isRelative() || link.path() == browser_->source().path())) {
    const int at = AnchorPosition(browser_->document(), link.fragment());
      // Once the key that followed the link is done with: the text control
    // puts its caret back on the link as it finishes with it.
    if (at >= 0)
      QTimer::singleShot(0, this, [this, at] {
        QTextCursor c(browser_->document());
        c.setPosition(at);
        browser_->setTextCursor(c);
        browser_->ensureCursorVisible();
        c.select(QTextCursor::BlockUnderCursor);
        if (ScreenReaderListening()) Announce(this, c.selectedText().trimmed());
            });
    return;
  }
  browser_->setSource(link);
}

}  // namespace platform

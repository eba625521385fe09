// The printer's device context: a QPrinter on CUPS's default destination,
// drawn through a PainterDC while a job is open.
#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <memory>
#include <utility>

#include "platform/printer_device.h"
#include "platform/qt/envelope_feed.h"
#include "platform/qt/font_map.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/text_codec.h"

namespace platform {
namespace {

// Qt's PDF writer does not report a write that failed (a full disk): the
// file it leaves then ends before the trailer's "%%EOF" line.
bool PdfFileIsWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() < 16) return false;
  file.seek(file.size() - 16);
  return file.read(16).contains("%%EOF");
}

constexpr int kDotsPerInch = 300;
// The print engine property that carries options straight to CUPS, as
// name, value pairs; Qt's own paper source setting does not reach CUPS.
const auto kCupsOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

class PrinterDC : public DC {
 public:
  PrinterDC(const QPrinterInfo& info, PaperSetup setup)
      : printer_(std::make_unique<QPrinter>(info, QPrinter::HighResolution)) {
    printer_->setResolution(kDotsPerInch);
    printer_->setFullPage(false);
    // A new QPrinter starts on A4 whatever the queue says.
    SetPage(info.defaultPageSize(), QPageLayout::Portrait);
    if (setup == PaperSetup::Envelope) {
      SetPage(QPageSize(QPageSize::Envelope10), QPageLayout::Landscape);
      std::string slot = ManualEnvelopeSlot(info.printerName().toStdString());
      if (!slot.empty())
        printer_->printEngine()->setProperty(kCupsOptions, QStringList{"InputSlot", QString::fromStdString(slot)});
    }
    TakePrintableArea();
  }
  // A PDF file with the page size and printable area of the default
  // printer (Letter with quarter-inch margins without one), so that its
  // pages are laid out as that printer's would be.
  PrinterDC(const QPrinterInfo& like, const QString& pdfPath)
      : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath);
    printer_->setResolution(kDotsPerInch);
    printer_->setFullPage(false);
    QPageSize size(QPageSize::Letter);
    QMarginsF margins(18, 18, 18, 18);
    if (!like.isNull()) {
      PrinterDC model(like, PaperSetup::Current);
      size = model.printer_->pageLayout().pageSize();
      margins = model.printer_->pageLayout().margins(QPageLayout::Point);
    }
    printer_->setPageSize(size);
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setPageMargins(margins, QPageLayout::Point);
    TakePrintableArea();
  }
  ~PrinterDC() override {
    if (painter_.isActive()) painter_.end();
  }

  bool Valid() const { return printer_->isValid(); }

  void TakePrintableArea() {
    QRect area = printer_->pageLayout().paintRectPixels(kDotsPerInch);
    horzRes_ = area.width();
    vertRes_ = area.height();
  }

  void SetMapMode(MapMode mode) override {
    mapMode_ = mode;
    if (page_) page_->SetMapMode(mode);
  }
  Pen SelectPen(const Pen& pen) override {
    if (page_) page_->SelectPen(pen);
    return std::exchange(pen_, pen);
  }
  Brush SelectBrush(const Brush& brush) override {
    if (page_) page_->SelectBrush(brush);
    return std::exchange(brush_, brush);
  }
  FontDesc SelectFont(const FontDesc& font) override {
    if (page_) page_->SelectFont(font);
    return std::exchange(font_, font);
  }
  void SetBkMode(BkMode mode) override {
    bkMode_ = mode;
    if (page_) page_->SetBkMode(mode);
  }
  void SetBkColor(Color color) override {
    bkColor_ = color;
    if (page_) page_->SetBkColor(color);
  }
  void SetTextColor(Color color) override {
    textColor_ = color;
    if (page_) page_->SetTextColor(color);
  }
  void MoveTo(int x, int y) override {
    if (page_) page_->MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    if (page_) page_->LineTo(x, y);
  }
  void Rectangle(int left, int top, int right, int bottom) override {
    if (page_) page_->Rectangle(left, top, right, bottom);
  }
  void TextOut(int x, int y, std::string_view text) override {
    if (page_) page_->TextOut(x, y, text);
  }
  Size TextExtent(std::string_view text) override {
    if (page_) return page_->TextExtent(text);
    QFontMetrics m(MakeFont(font_), printer_.get());
    return {m.horizontalAdvance(FromAnsi(text)), m.height()};
  }
  TextMetrics GetTextMetrics() override { return MetricsOf(MakeFont(font_)); }
  void DrawBitmap(std::string_view name, int x, int y) override {
    if (page_) page_->DrawBitmap(name, x, y);
  }
  void DrawIcon(int x, int y, int icon) override {
    if (page_) page_->DrawIcon(x, y, icon);
  }
  int DeviceCaps(DeviceCap cap) override { return DeviceCapsOf(cap, horzRes_, vertRes_, kDotsPerInch); }
  bool CanMakeFont(const FontDesc& font) override { return FaceInstalled(font); }

  int StartDoc(std::string_view docName) override {
    if (painter_.isActive()) return 0;  // one job at a time
    printer_->setDocName(FromAnsi(docName));
    if (!painter_.begin(printer_.get())) return 0;
    page_ = std::make_unique<PainterDC>(painter_, horzRes_, vertRes_, kDotsPerInch);
    page_->SetMapMode(mapMode_);
    page_->SelectPen(pen_);
    page_->SelectBrush(brush_);
    page_->SelectFont(font_);
    page_->SetBkMode(bkMode_);
    page_->SetBkColor(bkColor_);
    page_->SetTextColor(textColor_);
    pagesEnded_ = 0;
    inPage_ = false;
    return ++jobs_;
  }
  int StartPage() override {
    if (!page_ || inPage_) return 0;
    // The job opens on its first page; each later one is a new sheet.
    if (pagesEnded_ > 0 && !printer_->newPage()) return 0;
    inPage_ = true;
    return 1;
  }
  int EndPage() override {
    if (!page_ || !inPage_) return -1;
    inPage_ = false;
    ++pagesEnded_;
    return 1;
  }
  int EndDoc() override {
    if (!page_) return -1;
    page_.reset();
    inPage_ = false;
    if (!painter_.end()) return -1;
    return printer_->outputFormat() != QPrinter::PdfFormat || PdfFileIsWhole(printer_->outputFileName()) ? 1 : -1;
  }

 private:
  void SetPage(const QPageSize& size, QPageLayout::Orientation orientation) {
    printer_->setPageSize(size);
    printer_->setPageOrientation(orientation);
    // The margins of the old paper would stay, and the origin move with them.
    const QPageLayout layout = printer_->pageLayout();
    printer_->setPageMargins(layout.minimumMargins(), layout.units());
  }

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::unique_ptr<PainterDC> page_;
  int horzRes_ = 0, vertRes_ = 0;
  int jobs_ = 0, pagesEnded_ = 0;
  bool inPage_ = false;
  MapMode mapMode_ = MapMode::Text;
  Pen pen_ = kBlackPen;
  Brush brush_ = kWhiteBrush;
  FontDesc font_ = SystemFont();
  BkMode bkMode_ = BkMode::Opaque;
  Color bkColor_{255, 255, 255};
  Color textColor_{0, 0, 0};
};

}  // namespace

std::unique_ptr<DC> OpenDefaultPrinter(PaperSetup setup) {
  // Asked afresh each time; a null answer means CUPS has no default
  // destination. A QPrinter without one would quietly write a PDF file.
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  auto dc = std::make_unique<PrinterDC>(info, setup);
  if (!dc->Valid()) return nullptr;
  return dc;
}

std::unique_ptr<DC> OpenPdfPrinter(const std::string& path) {
  auto dc = std::make_unique<PrinterDC>(QPrinterInfo::defaultPrinter(), QString::fromStdString(path));
  if (!dc->Valid()) return nullptr;
  return dc;
}

}  // namespace platform

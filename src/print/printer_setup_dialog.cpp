// The printer setup dialog.
#include "print/printer_setup_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "print/printer_paper.h"

namespace {

// A PDF file takes any paper; these are the ones a Japanese user asks for.
QList<QPageSize> PdfPapers() {
    QList<QPageSize> sizes;
    for (QPageSize::PageSizeId id :
         {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::JisB4, QPageSize::JisB5,
          QPageSize::Postcard, QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid})
        sizes << QPageSize(id);
    return sizes;
}

// Where `size` is in `sizes`: the same standard size, or the same size in points.
int IndexOf(const QList<QPageSize>& sizes, const QPageSize& size) {
    for (int i = 0; i < sizes.size(); ++i)
        if (sizes[i].isEquivalentTo(size) ||
            (size.id() != QPageSize::Custom && sizes[i].id() == size.id()))
            return i;
    return -1;
}

} // namespace

CPrinterSetupDialog::CPrinterSetupDialog(const QPrinter& printer, QWidget* parent)
    : QDialog(parent), toFile_(printer.outputFormat() == QPrinter::PdfFormat),
      layout_(printer.pageLayout()) {
    setWindowTitle(QCoreApplication::translate("PrinterSetup", "プリンタの設定"));

    printers_ = new QComboBox(this);
    if (toFile_) {
        // Without a system printer the page goes to PDF files; nothing else to choose.
        printers_->addItem(QCoreApplication::translate("PrinterSetup", "PDF ファイル"));
        printers_->setEnabled(false);
    } else {
        printers_->addItems(QPrinterInfo::availablePrinterNames());
        const int current = printers_->findText(printer.printerName());
        if (current < 0) // gone since it was chosen: shown, so that another can be picked
            printers_->insertItem(0, printer.printerName());
        printers_->setCurrentIndex(std::max(current, 0));
    }
    papers_ = new QComboBox(this);
    portrait_ = new QRadioButton(QCoreApplication::translate("PrinterSetup", "縦(&O)"), this);
    landscape_ = new QRadioButton(QCoreApplication::translate("PrinterSetup", "横(&L)"), this);
    properties_ =
        new QPushButton(QCoreApplication::translate("PrinterSetup", "詳細設定(&P)..."), this);
    properties_->setToolTip(
        QCoreApplication::translate("PrinterSetup", "余白や給紙方法など、プリンタのページ設定"));

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("PrinterSetup", "プリンタ(&N):"), printers_);
    form->addRow(QCoreApplication::translate("PrinterSetup", "用紙(&S):"), papers_);
    auto* orientation =
        new QGroupBox(QCoreApplication::translate("PrinterSetup", "用紙方向"), this);
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(portrait_);
    orientationRow->addWidget(landscape_);
    orientationRow->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("PrinterSetup", "キャンセル"));
    buttons->addButton(properties_, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(orientation);
    layout->addWidget(buttons);

    FillPapers();
    ShowLayout();
    connect(printers_, &QComboBox::currentIndexChanged, this, [this] { onPrinterChosen(); });
    connect(papers_, &QComboBox::currentIndexChanged, this, [this] { onPaperChosen(); });
    connect(portrait_, &QRadioButton::toggled, this, [this] { onOrientationChosen(); });
    connect(properties_, &QPushButton::clicked, this, [this] { onProperties(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CPrinterSetupDialog::~CPrinterSetupDialog() = default;

QString CPrinterSetupDialog::PrinterName() const {
    return toFile_ ? QString() : printers_->currentText();
}

void CPrinterSetupDialog::FillPapers() {
    const QPrinterInfo info = QPrinterInfo::printerInfo(PrinterName());
    sizes_ = toFile_ || info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
    if (sizes_.isEmpty())
        sizes_ = PdfPapers();
    // The page keeps its paper where the printer has it; otherwise the printer's own default,
    // as the print server gives it to every path (QueueDefaultPaper).
    if (IndexOf(sizes_, layout_.pageSize()) < 0) {
        const std::optional<QPageLayout> queueDefault =
            info.isNull() ? std::nullopt : QueueDefaultPaper(PrinterName());
        const QPageSize fallback = queueDefault && IndexOf(sizes_, queueDefault->pageSize()) >= 0
                                       ? queueDefault->pageSize()
                                       : sizes_.front();
        layout_.setPageSize(fallback, QMarginsF(0, 0, 0, 0));
    }
    const QSignalBlocker quiet(papers_);
    papers_->clear();
    for (const QPageSize& size : sizes_)
        papers_->addItem(size.name());
}

void CPrinterSetupDialog::ShowLayout() {
    const QSignalBlocker quietPapers(papers_);
    const QSignalBlocker quietPortrait(portrait_);
    int index = IndexOf(sizes_, layout_.pageSize());
    if (index < 0) { // a size of its own from the printer's page setup
        sizes_ << layout_.pageSize();
        papers_->addItem(layout_.pageSize().name());
        index = static_cast<int>(sizes_.size()) - 1;
    }
    papers_->setCurrentIndex(index);
    const bool portrait = layout_.orientation() == QPageLayout::Portrait;
    portrait_->setChecked(portrait);
    landscape_->setChecked(!portrait);
}

void CPrinterSetupDialog::onPrinterChosen() {
    FillPapers();
    ShowLayout();
}

void CPrinterSetupDialog::onPaperChosen() {
    const int index = papers_->currentIndex();
    if (index >= 0 && index < sizes_.size())
        layout_.setPageSize(sizes_[index], QMarginsF(0, 0, 0, 0));
}

void CPrinterSetupDialog::onOrientationChosen() {
    layout_.setOrientation(portrait_->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void CPrinterSetupDialog::onProperties() {
    QPrinter scratch(QPrinter::HighResolution);
    if (toFile_)
        scratch.setOutputFormat(QPrinter::PdfFormat);
    else
        scratch.setPrinterName(PrinterName());
    Apply(scratch);
    QPageSetupDialog dialog(&scratch, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    layout_ = scratch.pageLayout();
    ShowLayout();
}

void CPrinterSetupDialog::Apply(QPrinter& printer) const {
    if (!toFile_ && printer.printerName() != PrinterName())
        printer.setPrinterName(PrinterName());
    printer.setPageSize(layout_.pageSize());
    printer.setPageOrientation(layout_.orientation());
    // Margins the printer's own page setup asked for; below the printer's minimum they are refused
    // and the printer's stay.
    if (!layout_.margins().isNull())
        printer.setPageMargins(layout_.margins(), layout_.units());
}

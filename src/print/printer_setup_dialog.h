// The printer setup ("プリンタの設定"): the printer, its paper and the orientation the page is laid
// out for. It is a page setup, not a print dialog: OK takes the choice and prints nothing. Qt's
// page setup for the chosen printer (its margins and paper source) is one button away.
#pragma once

#include <QDialog>
#include <QList>
#include <QPageLayout>
#include <QPageSize>

class QComboBox;
class QPrinter;
class QPushButton;
class QRadioButton;

class CPrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Edits a copy of `printer`'s setup; Apply() writes it back.
    explicit CPrinterSetupDialog(const QPrinter& printer, QWidget* parent = nullptr);
    ~CPrinterSetupDialog() override;

    // Writes the chosen printer, paper and orientation into `printer`.
    void Apply(QPrinter& printer) const;

    // The chosen printer's name; empty for the PDF file of a machine without printers.
    QString PrinterName() const;
    QPageLayout Layout() const { return layout_; }

    QComboBox* PrinterBox() const { return printers_; }
    QComboBox* PaperBox() const { return papers_; }
    QRadioButton* PortraitButton() const { return portrait_; }
    QRadioButton* LandscapeButton() const { return landscape_; }
    QPushButton* PropertiesButton() const { return properties_; }

private:
    void FillPapers();
    void onPrinterChosen();
    void onPaperChosen();
    void onOrientationChosen();
    void onProperties();
    void ShowLayout();

    bool toFile_ = false; // the virtual PDF printer
    QPageLayout layout_;
    QList<QPageSize> sizes_; // of the chosen printer, in the paper box's order
    QComboBox* printers_ = nullptr;
    QComboBox* papers_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QPushButton* properties_ = nullptr;
};

/*
 * Edits one picture element in a dialog that works on its own copy, so cancelling leaves the
 * caller nothing to undo. The constructor builds the controls and then fills them from the copy;
 * accept parses them into a second copy, which replaces the first only when every check has
 * passed. The caller reads the result through Element once exec has returned Accepted. Lengths are
 * shown in millimetres but kept in document units, and pages are shown from 1 but kept from 0.
 */
#include "settings/picture_element_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "settings/ime_edit.h"
#include "settings/page_rows.h"
#include "settings/picture_field.h"
#include "settings/settings_ui.h"

CPictureElementDialog::CPictureElementDialog(const PictureElement& element, QWidget* parent)
    : QDialog(parent), element_(element) {
    setWindowTitle(tr("写真の配置"));
    auto* top = new QVBoxLayout(this);
    auto* fileGrid = new QGridLayout;
    path_ = AddPictureRow(fileGrid, 0, tr("写真(&P)"), this).path;
    top->addLayout(fileGrid);

    auto* placeBox = new QGroupBox(tr("位置"), this);
    auto* placeGrid = new QGridLayout(placeBox);
    place_ = new QButtonGroup(this);
    auto* inBand = new QRadioButton(tr("写真の帯の中(&B)"), placeBox);
    auto* atMm = new QRadioButton(tr("用紙の左上からの位置で指定(&M)"), placeBox);
    place_->addButton(inBand, kPictureInBand);
    place_->addButton(atMm, kPictureAtMillimetres);
    placeGrid->addWidget(inBand, 0, 0, 1, -1);
    placeGrid->addWidget(atMm, 1, 0, 1, -1);
    lengths_[0] = AddDecimalRow(placeGrid, 2, tr("左端から(&X)"), true, placeBox);
    lengths_[1] = AddDecimalRow(placeGrid, 3, tr("上端から(&Y)"), true, placeBox);
    lengths_[2] = AddDecimalRow(placeGrid, 4, tr("幅(&W)"), true, placeBox);
    lengths_[3] = AddDecimalRow(placeGrid, 5, tr("高さ(&H)"), true, placeBox);
    top->addWidget(placeBox);
    // idClicked reports clicks by the user, not a button checked by code, which is why the
    // constructor calls ShowPlace itself after loading the place.
    connect(place_, &QButtonGroup::idClicked, this, &CPictureElementDialog::ShowPlace);

    auto* fitGrid = new QGridLayout;
    framing_ = AddFramingRows(fitGrid, 0, tr("切り抜きの中心 横 %(&C)"),
                              tr("切り抜きの中心 縦 %(&V)"), this);
    auto* pageLabel = new QLabel(tr("描くページ(&G)"), this);
    page_ = new QSpinBox(this);
    // The special text is shown at the minimum of the range, so the minimum has to stay 0 for that
    // value to read as every page.
    page_->setRange(0, static_cast<int>(kMaxPagePictures));
    page_->setSpecialValueText(tr("すべてのページ"));
    page_->setPrefix(QString());
    pageLabel->setBuddy(page_);
    fitGrid->addWidget(pageLabel, 3, 0);
    fitGrid->addWidget(page_, 3, 1);
    top->addLayout(fitGrid);

    error_ = new QLabel(this);
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #B00020"));
    error_->hide();
    top->addWidget(error_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // In the words of a Japanese system, as the settings sheet's own buttons.
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPictureElementDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    path_->setText(PictureFieldText(element_.source));
    SetGroupIndex(place_, element_.place);
    const int32_t lengths[4] = {element_.left, element_.top, element_.width, element_.height};
    for (int i = 0; i < 4; ++i)
        lengths_[i]->setText(FormatFloat(MmFromDocument(lengths[i])));
    LoadFraming(framing_, element_.framing);
    // The shift by one keeps 0 free for every page: the first page, stored as 0, shows as 1.
    page_->setValue(element_.page == kEveryPage ? 0 : element_.page + 1);
    ShowPlace(element_.place);
}

void CPictureElementDialog::ShowPlace(int place) {
    for (CNumberEdit* edit : lengths_)
        edit->setEnabled(place == kPictureAtMillimetres);
}

// The first failure skips the later checks, so one message is shown at a time. The order is path,
// lengths, framing, missing file and then size, with everything parsed into `e` while `element_`
// stays untouched.
void CPictureElementDialog::accept() {
    PictureElement e = element_;
    float mm[4] = {};
    ExchangeResult failed = ParsePictureField(path_, e.source);
    const int place = GroupIndex(place_, e.place);
    // The lengths are read only for placing by millimetres; bad text left in a disabled field
    // cannot hold up OK.
    for (int i = 0; i < 4 && !failed && place == kPictureAtMillimetres; ++i)
        failed = ParseFloatField(lengths_[i], mm[i]);
    if (!failed)
        failed = ParseFraming(framing_, e.framing);
    // ParsePictureField accepts an empty field and clears the source, so the demand for a file has
    // to be made here.
    if (!failed && e.source.IsEmpty())
        failed = ExchangeFailure{path_, tr("写真のファイルを選んでください。")};
    // The width is named first: with both width and height at 0, the focus goes to the width
    // field.
    if (!failed && place == kPictureAtMillimetres && (mm[2] <= 0 || mm[3] <= 0))
        failed = ExchangeFailure{mm[2] <= 0 ? lengths_[2] : lengths_[3],
                                 tr("幅と高さは 0 mm より大きくしてください。")};
    // Returning without QDialog::accept is what keeps the dialog open.
    if (failed) {
        error_->setText(failed->message);
        error_->show();
        SettingsUi().Beep();
        failed->field->setFocus();
        return;
    }
    e.place = place;
    // In the band, the four lengths keep the values they had before, since `e` began as a copy; a
    // later switch back to millimetres finds them again.
    if (place == kPictureAtMillimetres) {
        int32_t* lengths[4] = {&e.left, &e.top, &e.width, &e.height};
        for (int i = 0; i < 4; ++i)
            *lengths[i] = DocumentFromMm(mm[i]);
    }
    e.page = page_->value() == 0 ? kEveryPage : page_->value() - 1;
    element_ = std::move(e);
    QDialog::accept();
}

/*
 * Edits a calendar's picture settings through `p_`, in two different ways. The page pictures and
 * the further elements are changed in the settings at once by their buttons, which then mark the
 * page and rebuild the list shown. The other controls hold their values until SaveControls, which
 * parses the fields into locals and assigns them only when none is refused. LoadControls fills
 * both kinds from `p_`. The band height connects the two: adding pictures may put a default height
 * in its field, which reaches the settings on saving.
 */
#include "settings/picture_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "settings/ime_edit.h"
#include "settings/page_rows.h"
#include "settings/picture_element_dialog.h"
#include "settings/picture_field.h"
#include "settings/settings_ui.h"

CPicturePage::CPicturePage(QWidget* parent) : CSettingsPage(tr("写真"), parent) {
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* band = new QGroupBox(tr("写真の帯"), this);
    auto* bandGrid = new QGridLayout(band);
    bandSide_ = new QButtonGroup(this);
    auto* above = new QRadioButton(tr("グリッドの上(&A)"), band);
    auto* below = new QRadioButton(tr("グリッドの下(&B)"), band);
    // The button ids are the stored values of `bandSide`, so loading and saving need no mapping.
    bandSide_->addButton(above, kBandAboveGrid);
    bandSide_->addButton(below, kBandBelowGrid);
    auto* sides = new QHBoxLayout;
    sides->addWidget(above);
    sides->addWidget(below);
    bandGrid->addLayout(sides, 0, 0, 1, -1);
    bandHeight_ = AddDecimalRow(bandGrid, 1, tr("高さ (0: 帯なし)(&H)"), true, band);
    bandGap_ = AddDecimalRow(bandGrid, 2, tr("グリッドとの間隔(&G)"), true, band);
    left->addWidget(band);

    auto* framing = new QGroupBox(tr("帯の写真 (すべてのページ)"), this);
    auto* framingGrid = new QGridLayout(framing);
    const PictureFieldRow bandRow = AddPictureRow(framingGrid, 0, tr("写真(&P)"), framing);
    bandPicture_ = bandRow.path;
    bandBrowse_ = bandRow.browse;
    // Qt runs slots in the order they were connected, so the handler from AddPictureRow has
    // already put the chosen path in the field when this one looks at it.
    connect(bandBrowse_, &QPushButton::clicked, this, [this] {
        if (!bandPicture_->text().isEmpty())
            GiveBandRoom();
    });
    framing_ = AddFramingRows(framingGrid, 1, tr("切り抜きの中心 横 %(&X)"),
                              tr("切り抜きの中心 縦 %(&Y)"), framing);
    left->addWidget(framing);

    auto* pages = new QGroupBox(tr("ページごとの帯の写真 (ない所は上の写真)"), this);
    auto* pagesColumn = new QVBoxLayout(pages);
    pageList_ = new QListWidget(pages);
    pageList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pagesColumn->addWidget(pageList_);
    pagesNote_ = new QLabel(pages);
    pagesNote_->setWordWrap(true);
    pagesNote_->setTextFormat(Qt::PlainText); // a folder's name
    pagesNote_->hide();
    pagesColumn->addWidget(pagesNote_);
    auto* pageButtons = new QHBoxLayout;
    addPages_ = new QPushButton(tr("ファイルを追加(&I)..."), pages);
    folder_ = new QPushButton(tr("フォルダから(&D)..."), pages);
    removePage_ = new QPushButton(tr("削除(&R)"), pages);
    for (QPushButton* b : {addPages_, folder_, removePage_})
        pageButtons->addWidget(b);
    pagesColumn->addLayout(pageButtons);
    left->addWidget(pages);

    auto* elements = new QGroupBox(tr("そのほかの写真"), this);
    auto* elementsColumn = new QVBoxLayout(elements);
    elementList_ = new QListWidget(elements);
    elementsColumn->addWidget(elementList_);
    auto* elementButtons = new QHBoxLayout;
    addElement_ = new QPushButton(tr("追加(&N)..."), elements);
    editElement_ = new QPushButton(tr("編集(&E)..."), elements);
    removeElement_ = new QPushButton(tr("削除(&L)"), elements);
    for (QPushButton* b : {addElement_, editElement_, removeElement_})
        elementButtons->addWidget(b);
    elementsColumn->addLayout(elementButtons);
    right->addWidget(elements);

    auto* coverBox = new QGroupBox(tr("表紙"), this);
    auto* coverGrid = new QGridLayout(coverBox);
    cover_ = new QCheckBox(tr("表紙のページを付ける(&V)"), coverBox);
    coverGrid->addWidget(cover_, 0, 0, 1, -1);
    coverPicture_ = AddPictureRow(coverGrid, 1, tr("表紙の写真(&C)"), coverBox).path;
    auto* titleLabel = new QLabel(tr("表紙の題 (空: 年表示)(&W)"), coverBox);
    coverTitle_ = new CImeEdit(2, coverBox);
    // What the file keeps of a title (1024 bytes of UTF-8): a character takes at most 3 bytes
    // per UTF-16 unit.
    coverTitle_->setMaxLength(341);
    titleLabel->setBuddy(coverTitle_);
    coverGrid->addWidget(titleLabel, 2, 0);
    // Spans two columns, to line up with the path field and browse button of the row above.
    coverGrid->addWidget(coverTitle_, 2, 1, 1, 2);
    right->addWidget(coverBox);

    auto* logoGrid = new QGridLayout;
    logo_ = AddPictureRow(logoGrid, 0, tr("名入れのロゴ(&O)"), this).path;
    right->addLayout(logoGrid);
    embed_ = new QCheckBox(tr("写真のデータをカレンダー ファイルに埋め込む(&M)"), this);
    embed_->setToolTip(
        tr("入稿や受け渡しのためにファイルだけで写真が揃います。ファイルは写真の分だけ"
           "大きくなります。"));
    right->addWidget(embed_);
    right->addStretch(1);

    connect(addPages_, &QPushButton::clicked, this, &CPicturePage::AddPagePictures);
    connect(folder_, &QPushButton::clicked, this, &CPicturePage::PagePicturesFromFolder);
    connect(removePage_, &QPushButton::clicked, this, [this] {
        // From the last selected row up, so that the rows above keep their numbers.
        QList<int> rows;
        for (const QListWidgetItem* item : pageList_->selectedItems())
            rows << pageList_->row(item);
        // With rows 1 and 3 selected, 3 is erased first and then 1. The other way round, erasing 1
        // would move the old row 3 to 2, and the second erase would hit the old row 4. The sort is
        // needed because selectedItems promises no order. Row numbers serve as indexes because
        // FillPageList adds one item per picture.
        std::sort(rows.begin(), rows.end(), std::greater<>());
        for (int row : rows)
            p_->pagePictures.erase(p_->pagePictures.begin() + row);
        if (!rows.isEmpty()) {
            SetModified();
            FillPageList();
        }
    });
    // -1 lies outside the list, which EditElement takes as a request for a new element.
    connect(addElement_, &QPushButton::clicked, this, [this] { EditElement(-1); });
    connect(editElement_, &QPushButton::clicked, this,
            [this] { EditElement(elementList_->currentRow()); });
    connect(elementList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { EditElement(elementList_->row(item)); });
    connect(removeElement_, &QPushButton::clicked, this, [this] {
        const int row = elementList_->currentRow();
        // currentRow is -1 when no row is current, as in an empty list; erasing at that offset
        // would be undefined behaviour.
        if (row < 0 || row >= static_cast<int>(p_->elements.size()))
            return;
        p_->elements.erase(p_->elements.begin() + row);
        SetModified();
        FillElementList();
    });

    // The two lists are absent here because their handlers call SetModified themselves. The casts
    // in the loop below give the braced list a single element type, which it needs for deduction.
    MarkOnChange(bandSide_);
    MarkOnChange(framing_.fit);
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(bandHeight_), static_cast<QLineEdit*>(bandGap_), bandPicture_,
          static_cast<QLineEdit*>(framing_.focusX), static_cast<QLineEdit*>(framing_.focusY),
          coverPicture_, coverTitle_, logo_})
        MarkOnChange(edit);
    MarkOnChange(cover_);
    MarkOnChange(embed_);
}

// A picture's place in the vector decides its page: index 0 is listed as page 1. Removing an entry
// therefore moves each later picture one page forward. The rebuild also drops the selection.
void CPicturePage::FillPageList() {
    pageList_->clear();
    for (size_t i = 0; i < p_->pagePictures.size(); ++i)
        pageList_->addItem(tr("%1 ページ: %2")
                               .arg(i + 1)
                               .arg(QString::fromStdString(p_->pagePictures[i].DisplayName())));
}

void CPicturePage::FillElementList() {
    elementList_->clear();
    for (const PictureElement& e : p_->elements) {
        // An element in the band may still hold lengths from an earlier placing by millimetres;
        // they are not listed, since they do not describe where it lies.
        const QString where =
            e.place == kPictureInBand
                ? tr("帯の中")
                : tr("左 %1 上 %2 幅 %3 高さ %4 mm")
                      .arg(FormatFloat(MmFromDocument(e.left)), FormatFloat(MmFromDocument(e.top)),
                           FormatFloat(MmFromDocument(e.width)),
                           FormatFloat(MmFromDocument(e.height)));
        const QString page =
            e.page == kEveryPage ? tr("すべてのページ") : tr("%1 ページ").arg(e.page + 1);
        // The form of arg with several strings replaces the markers in one pass, so a file name
        // that itself contains "%2" is shown as it is.
        elementList_->addItem(
            QStringLiteral("%1 (%2, %3)")
                .arg(QString::fromStdString(e.source.DisplayName()), where, page));
    }
}

void CPicturePage::AddPagePictures() {
    const QString file = SettingsUi().ChooseImageFile(this, tr("ページの写真を選ぶ"), QString());
    if (file.isEmpty())
        return;
    // The limit is tested after the chooser has closed; with a full list the chosen file is
    // dropped with a beep and the settings stay as they were.
    if (p_->pagePictures.size() >= kMaxPagePictures) {
        SettingsUi().Beep();
        return;
    }
    // Appended at the end, so the picture belongs to the page after the last one listed: with two
    // entries, the new one is for page 3.
    p_->pagePictures.push_back(PictureSourceOfFile(file.toStdString()));
    GiveBandRoom();
    SetModified();
    FillPageList();
}

void CPicturePage::PagePicturesFromFolder() {
    const QString folder = SettingsUi().ChooseFolder(this, tr("写真のフォルダを選ぶ"), QString());
    if (folder.isEmpty())
        return;
    std::string error;
    // Takes the whole settings and not just the list, because success may also give the calendar a
    // band height.
    if (!SetPagePicturesFromFolder(*p_, folder.toStdString(), error)) {
        // Nothing replaced: the list stays as it was and the page says why.
        SettingsUi().Beep();
        pagesNote_->setText(QString::fromStdString(error));
        pagesNote_->show();
        return;
    }
    // Clears the message of an earlier failed attempt. The height field is then refreshed only if
    // it shows zero, so a height typed but not yet saved is kept.
    pagesNote_->hide();
    // A calendar without a band got the design's one: the field shows it.
    if (bandHeight_->text() == FormatFloat(0))
        bandHeight_->setText(FormatFloat(MmFromDocument(p_->bandHeight)));
    SetModified();
    FillPageList();
}

// Changes the field and not `p_->bandHeight`, which follows in SaveControls. The comparison is
// between texts, so only zero written the way FormatFloat writes it counts as having no band;
// another height is left alone.
void CPicturePage::GiveBandRoom() {
    if (bandHeight_->text() == FormatFloat(0))
        bandHeight_->setText(FormatFloat(MmFromDocument(kDefaultBandHeight)));
}

// A row outside the list, including the -1 that currentRow gives when no row is current, stands
// for a new element. The limit on their number applies only then, so an existing element can still
// be edited when the list is full.
void CPicturePage::EditElement(int row) {
    const bool fresh = row < 0 || row >= static_cast<int>(p_->elements.size());
    if (fresh && p_->elements.size() >= kMaxPictureElements) {
        SettingsUi().Beep();
        return;
    }
    PictureElement start;
    if (!fresh)
        start = p_->elements[static_cast<size_t>(row)];
    // The dialog gets a copy, and the vector is touched only after Accepted; cancelling neither
    // changes the settings nor marks the page.
    CPictureElementDialog dialog(start, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (fresh)
        p_->elements.push_back(dialog.Element());
    else
        p_->elements[static_cast<size_t>(row)] = dialog.Element();
    SetModified();
    FillElementList();
    // Rebuilding the list lost the current row, so it is set again. A fourth element added to
    // three becomes current as row 4 - 1 = 3; an edited one keeps its row.
    elementList_->setCurrentRow(fresh ? static_cast<int>(p_->elements.size()) - 1 : row);
}

// The picture fields must receive exactly what PictureFieldText returns: ParsePictureField
// compares with that text when saving, and any other wording would be taken for a newly typed
// path.
void CPicturePage::LoadControls() {
    SetGroupIndex(bandSide_, p_->bandSide);
    bandHeight_->setText(FormatFloat(MmFromDocument(p_->bandHeight)));
    bandGap_->setText(FormatFloat(MmFromDocument(p_->bandGap)));
    bandPicture_->setText(PictureFieldText(p_->bandPicture));
    LoadFraming(framing_, p_->bandFraming);
    FillPageList();
    FillElementList();
    cover_->setChecked(p_->cover.enabled != 0);
    coverPicture_->setText(PictureFieldText(p_->cover.picture));
    coverTitle_->setText(QString::fromStdString(p_->cover.title));
    logo_->setText(PictureFieldText(p_->logo));
    embed_->setChecked(p_->embed != 0);
}

ExchangeResult CPicturePage::SaveControls() {
    // Every field is judged before anything is taken over: a refused one changes nothing.
    float height = 0, gap = 0;
    // These start as copies and not empty, because ParsePictureField leaves the source alone when
    // the text is unchanged. An empty start would lose a picture that exists only as embedded
    // bytes.
    PictureSource band = p_->bandPicture, coverPicture = p_->cover.picture, logo = p_->logo;
    PictureFraming framing = p_->bandFraming;
    // The first refused field ends the save, and its failure goes back to the caller with the
    // field and the message.
    if (ExchangeResult failed = ParseFloatField(bandHeight_, height))
        return failed;
    if (ExchangeResult failed = ParseFloatField(bandGap_, gap))
        return failed;
    if (ExchangeResult failed = ParsePictureField(bandPicture_, band))
        return failed;
    if (ExchangeResult failed = ParseFraming(framing_, framing))
        return failed;
    if (ExchangeResult failed = ParsePictureField(coverPicture_, coverPicture))
        return failed;
    if (ExchangeResult failed = ParsePictureField(logo_, logo))
        return failed;
    // No step from here on can refuse, so the settings are taken over as a whole.
    p_->bandSide = GroupIndex(bandSide_, p_->bandSide);
    // The test for a missing band uses the converted value, so a height that comes out as 0
    // document units counts like a typed 0. It also has to run before `band` is moved from below.
    p_->bandHeight = DocumentFromMm(height);
    // A band picture without a band would never show: it gets the design's band.
    if (p_->bandHeight == 0 && (!band.IsEmpty() || !p_->pagePictures.empty())) {
        // The field is updated along with the setting; if it still showed 0, the next save would
        // read 0 again.
        p_->bandHeight = kDefaultBandHeight;
        bandHeight_->setText(FormatFloat(MmFromDocument(p_->bandHeight)));
    }
    p_->bandGap = DocumentFromMm(gap);
    p_->bandPicture = std::move(band);
    p_->bandFraming = framing;
    // The cover's picture and title are stored even when the cover is switched off, so switching
    // it on again brings them back.
    p_->cover.enabled = cover_->isChecked() ? 1 : 0;
    p_->cover.picture = std::move(coverPicture);
    p_->cover.title = coverTitle_->text().toStdString();
    p_->logo = std::move(logo);
    p_->embed = embed_->isChecked() ? 1 : 0;
    // The fields show what was taken: a path made absolute, a cleared picture.
    bandPicture_->setText(PictureFieldText(p_->bandPicture));
    // Writing the text back also lets the next save recognise the field as unchanged and skip the
    // file tests, even if the file has gone missing since.
    coverPicture_->setText(PictureFieldText(p_->cover.picture));
    logo_->setText(PictureFieldText(p_->logo));
    return std::nullopt;
}

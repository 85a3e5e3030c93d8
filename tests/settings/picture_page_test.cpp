// The pictures page in the sheet: the band, a picture per page from a folder, a further picture
// through its dialog, the cover, the logo and embedding handed back by Apply; a path that is no
// readable picture refused with its reason, handing nothing back.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "settings/ime_edit.h"
#include "settings/picture_element_dialog.h"
#include "settings/picture_page.h"
#include "settings/preference_sheet.h"
#include "settings_test_support.h"

namespace {

class PicturePageTest : public ::testing::Test {
protected:
    PicturePageTest() {
        for (const char* name : {"months/01.png", "months/02.jpg", "months/10.png", "band.png",
                                 "logo.png", "cover.png"})
            MakePicture(name);
        QFile notes(dir.filePath(QStringLiteral("months/notes.txt")));
        EXPECT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
    }
    QString MakePicture(const char* name) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QDir().mkpath(QFileInfo(path).path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    std::string Abs(const char* name) const {
        return QDir::cleanPath(dir.filePath(QString::fromUtf8(name))).toStdString();
    }
    void Open() {
        sheet = std::make_unique<CPreferenceSheet>(QStringLiteral("カレンダーの設定"), ui);
        sheet->SetContent({DefaultSettings(), {}, {}});
        QObject::connect(sheet.get(), &CPreferenceSheet::applied,
                         [this](const CalendarContent& c, const QString& name) {
                             applied = c;
                             step = name;
                         });
        sheet->show();
        sheet->Tabs()->setCurrentWidget(sheet->picturePage);
    }
    CPicturePage& Page() const { return *sheet->picturePage; }

    QTemporaryDir dir;
    FakeSettingsUi ui;
    std::unique_ptr<CPreferenceSheet> sheet;
    CalendarContent applied;
    QString step;
};

TEST_F(PicturePageTest, EveryKindOfPictureSetOnThePageIsHandedBack) {
    Open();
    CPicturePage& page = Page();
    EXPECT_EQ(page.BandPictureEdit()->text(), "");
    EXPECT_EQ(page.BandSideGroup()->checkedId(), kBandAboveGrid);

    EXPECT_EQ(page.BandHeightEdit()->text(), "0"); // no band yet
    page.BandSideGroup()->button(kBandBelowGrid)->click();
    ui.fileAnswer = dir.filePath(QStringLiteral("band.png"));
    page.BandBrowseButton()->click();
    EXPECT_EQ(page.BandPictureEdit()->text(), ui.fileAnswer);
    EXPECT_EQ(page.BandHeightEdit()->text(), "90"); // the design's band, so that it shows
    page.BandFitList()->setCurrentIndex(kFitContain);
    page.FocusXEdit()->setText(QStringLiteral("25"));

    // A folder without pictures replaces nothing and says so; one with pictures gives them in
    // name order, not its other files.
    QDir().mkpath(dir.filePath(QStringLiteral("empty")));
    ui.folderAnswer = dir.filePath(QStringLiteral("empty"));
    page.FolderButton()->click();
    EXPECT_EQ(page.PagePictureList()->count(), 0);
    EXPECT_FALSE(page.PagesNote()->isHidden());
    EXPECT_TRUE(page.PagesNote()->text().contains("画像のファイルがありません"))
        << page.PagesNote()->text().toStdString();
    ui.folderAnswer = dir.filePath(QStringLiteral("months"));
    page.FolderButton()->click();
    ASSERT_EQ(page.PagePictureList()->count(), 3);
    EXPECT_TRUE(page.PagesNote()->isHidden());
    EXPECT_EQ(page.PagePictureList()->item(0)->text(), "1 ページ: 01.png");
    EXPECT_EQ(page.PagePictureList()->item(2)->text(), "3 ページ: 10.png");
    page.PagePictureList()->item(1)->setSelected(true);
    page.RemovePagePictureButton()->click();
    EXPECT_EQ(page.PagePictureList()->count(), 2);

    // A further picture by millimetres on page 2, through its dialog.
    AnswerNextModal<CPictureElementDialog>([this](CPictureElementDialog& d) {
        d.PathEdit()->setText(dir.filePath(QStringLiteral("logo.png")));
        d.PlaceGroup()->button(kPictureAtMillimetres)->click();
        d.LeftEdit()->setText(QStringLiteral("10"));
        d.TopEdit()->setText(QStringLiteral("20"));
        d.WidthEdit()->setText(QStringLiteral("0"));
        d.HeightEdit()->setText(QStringLiteral("40"));
        d.accept(); // a box without width stays open, saying so
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.ErrorLabel()->text(), "幅と高さは 0 mm より大きくしてください。");
        d.WidthEdit()->setText(QStringLiteral("30"));
        d.PageBox()->setValue(2);
        d.FitList()->setCurrentIndex(kFitStretch);
        d.accept();
    });
    page.AddElementButton()->click();
    ASSERT_EQ(page.ElementList()->count(), 1);
    EXPECT_EQ(page.ElementList()->item(0)->text(),
              "logo.png (左 10 上 20 幅 30 高さ 40 mm, 2 ページ)");

    page.CoverCheck()->click();
    page.CoverPictureEdit()->setText(dir.filePath(QStringLiteral("cover.png")));
    page.CoverTitleEdit()->setText(QStringLiteral("2027 家族の写真"));
    page.LogoEdit()->setText(dir.filePath(QStringLiteral("logo.png")));
    page.EmbedCheck()->click();
    ASSERT_TRUE(sheet->onApply());
    EXPECT_TRUE(ui.prompts.isEmpty()) << ui.prompts.join('\n').toStdString();

    const PictureSettings& p = applied.settings.pictures;
    EXPECT_EQ(step, "写真の設定");
    EXPECT_EQ(p.bandHeight, 9000);
    EXPECT_EQ(p.bandSide, kBandBelowGrid);
    EXPECT_EQ(p.bandPicture.absolutePath, Abs("band.png"));
    EXPECT_EQ(p.bandFraming.fit, kFitContain);
    EXPECT_EQ(p.bandFraming.focusX, kFocusScale / 4);
    EXPECT_EQ(p.bandFraming.focusY, kFocusScale / 2);
    ASSERT_EQ(p.pagePictures.size(), 2u);
    EXPECT_EQ(p.pagePictures[0].absolutePath, Abs("months/01.png"));
    EXPECT_EQ(p.pagePictures[1].absolutePath, Abs("months/10.png"));
    ASSERT_EQ(p.elements.size(), 1u);
    const PictureElement& e = p.elements[0];
    EXPECT_EQ(e.source.absolutePath, Abs("logo.png"));
    EXPECT_EQ(e.place, kPictureAtMillimetres);
    EXPECT_EQ((std::array<int32_t, 4>{e.left, e.top, e.width, e.height}),
              (std::array<int32_t, 4>{1000, 2000, 3000, 4000}));
    EXPECT_EQ(e.page, 1);
    EXPECT_EQ(e.framing.fit, kFitStretch);
    EXPECT_EQ(p.cover.enabled, 1);
    EXPECT_EQ(p.cover.picture.absolutePath, Abs("cover.png"));
    EXPECT_EQ(p.cover.title, "2027 家族の写真");
    EXPECT_EQ(p.logo.absolutePath, Abs("logo.png"));
    EXPECT_EQ(p.embed, 1);
}

// A path that is not there or not a picture is refused with the reason; nothing is handed back
// and the picture the calendar had stays, embedded bytes and all. Clearing the field removes it.
TEST_F(PicturePageTest, APathThatIsNoPictureIsRefusedAndAnUntouchedOneKeepsItsBytes) {
    CalendarContent content{DefaultSettings(), {}, {}};
    content.settings.pictures.bandHeight = 5000;
    content.settings.pictures.logo.absolutePath = "/gone/logo.png"; // missing, with its bytes
    content.settings.pictures.logo.embedded = "\x89PNG bytes";
    sheet = std::make_unique<CPreferenceSheet>(QStringLiteral("カレンダーの設定"), ui);
    sheet->SetContent(content);
    int handed = 0;
    QObject::connect(sheet.get(), &CPreferenceSheet::applied,
                     [&](const CalendarContent& c, const QString&) {
                         applied = c;
                         ++handed;
                     });
    sheet->show();
    sheet->Tabs()->setCurrentWidget(sheet->picturePage);
    CPicturePage& page = Page();
    EXPECT_EQ(page.LogoEdit()->text(), "/gone/logo.png");

    struct Case {
        QString path;
        const char* message;
    } cases[] = {
        {dir.filePath(QStringLiteral("nothing.png")), "が見つかりません"},
        {dir.filePath(QStringLiteral("months/notes.txt")), "は読める画像ではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ui.prompts.clear();
        page.BandPictureEdit()->setText(c.path);
        EXPECT_FALSE(sheet->onApply());
        ASSERT_EQ(ui.prompts.size(), 1);
        EXPECT_TRUE(ui.prompts[0].contains(QString::fromUtf8(c.message)))
            << ui.prompts[0].toStdString();
        EXPECT_EQ(handed, 0);
    }
    page.BandPictureEdit()->setText(dir.filePath(QStringLiteral("band.png")));
    ASSERT_TRUE(sheet->onApply());
    EXPECT_EQ(applied.settings.pictures.logo, content.settings.pictures.logo);

    page.LogoEdit()->clear();
    ASSERT_TRUE(sheet->onApply());
    EXPECT_TRUE(applied.settings.pictures.logo.IsEmpty());
}

} // namespace

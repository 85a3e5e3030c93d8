// Pictures in the window: a picture set on the settings page is read on a worker while the page
// shows a placeholder, then drawn; pictures under 300 ppi and missing ones are named in the status
// bar; a calendar whose pictures are missing opens and names them.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <functional>

#include "app/command_ids.h"
#include "app_fixture.h"
#include "document/calendar_file.h"
#include "page/page_painter.h"
#include "render/picture_cache.h"
#include "settings/ime_edit.h"
#include "settings/picture_page.h"
#include "settings/preference_sheet.h"

namespace {

class PicturesWindowTest : public AppTest {
protected:
    // A calendar file at `name` whose band shows `band`, with `placed` by millimetres (30 mm
    // square) and `logo` as the name block's logo.
    QString WriteCalendar(const QString& name, const QString& band, const QString& placed,
                          const QString& logo) {
        CalendarContent content{DefaultSettings(), {}, {}};
        PictureSettings& p = content.settings.pictures;
        p.bandHeight = 6000;
        p.bandPicture = PictureSourceOfFile(band.toStdString());
        PictureElement e;
        e.source = PictureSourceOfFile(placed.toStdString());
        e.place = kPictureAtMillimetres;
        e.left = e.top = 1000;
        e.width = e.height = 3000;
        p.elements.push_back(e);
        p.logo = PictureSourceOfFile(logo.toStdString());
        content.settings.nameBlock.lines[0].text = "株式会社 東海印刷";
        const std::vector<uint8_t> bytes = WriteCalendarFile(content);
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qsizetype>(bytes.size()));
        return file.fileName();
    }
    QString MakePicture(const QString& name, int width = 64, int height = 48,
                        QColor color = Qt::darkGreen) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(Path(name)));
        return Path(name);
    }
    // The colour the view shows at the middle of the picture band, painted now.
    QColor BandMiddle() {
        const PageRect band = CPagePainter(doc()).Geometry().pictureBand;
        EXPECT_FALSE(band.IsEmpty());
        QPoint p((band.left + band.right) / 2, (band.top + band.bottom) / 2);
        view()->logicalToDevice(&p, 1);
        const QImage shot = view()->viewport()->grab().toImage();
        const double ratio = shot.devicePixelRatio();
        return shot.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
    }
    // The page painted again until `done` holds, each time after the cache said a picture is
    // ready; false when the cache stops saying so.
    bool PaintUntil(const std::function<bool()>& done) {
        QSignalSpy ready(&view()->Pictures(), &CPictureCache::pictureReady);
        for (int i = 0; i < 10; ++i) {
            view()->viewport()->grab();
            if (done())
                return true;
            if (!ready.wait(20000))
                return false;
        }
        return done();
    }
};

bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

// A large photo chosen on the settings page: the page shows it at once as a placeholder, the
// worker reads it, and the page draws it when the cache says it is ready.
TEST_F(PicturesWindowTest, APictureSetOnThePageIsAPlaceholderUntilTheWorkerHasReadIt) {
    const QColor red(200, 30, 30);
    const QString photo = MakePicture("harbour.jpg", 4000, 3000, red);
    action(cmd::kZoomFit)->trigger();
    AnswerNextModal<CPreferenceSheet>([&](CPreferenceSheet& sheet) {
        sheet.Tabs()->setCurrentWidget(sheet.picturePage);
        sheet.picturePage->BandHeightEdit()->setText(QStringLiteral("80"));
        sheet.picturePage->BandPictureEdit()->setText(photo);
        // From here only the test paints the page, so its first paint is the one that asks.
        view()->viewport()->setUpdatesEnabled(false);
        sheet.OkButton()->click();
    });
    QSignalSpy ready(&view()->Pictures(), &CPictureCache::pictureReady);
    action(cmd::kSettings)->trigger();
    view()->viewport()->setUpdatesEnabled(true);
    ASSERT_EQ(doc().Settings().pictures.bandPicture.absolutePath, photo.toStdString());
    EXPECT_EQ(BandMiddle(), QColor(0xE8, 0xE8, 0xE8)); // the placeholder: nothing waited for
    ASSERT_TRUE(ready.wait(20000));                    // read
    // The next paint asks for the copy scaled for this zoom, made on a worker too.
    EXPECT_EQ(BandMiddle(), QColor(0xE8, 0xE8, 0xE8));
    ASSERT_TRUE(ready.wait(20000)); // scaled
    EXPECT_TRUE(Near(BandMiddle(), red)) << BandMiddle().name().toStdString();
    // A new zoom: the copy at hand is stretched meanwhile, not the placeholder.
    action(cmd::kZoomIn)->trigger();
    EXPECT_TRUE(Near(BandMiddle(), red)) << BandMiddle().name().toStdString();
    EXPECT_TRUE(frame()->PicturePane()->isHidden()); // 4000 pixels over 180 mm: well over 300 ppi
    EXPECT_EQ(action(cmd::kEditUndo)->text(), "元に戻す: 写真の設定(&U)");
}

// A small picture stretched over the band is under 300 ppi, and a picture whose file is gone is a
// marked box: the status bar names both, the first with its ppi.
TEST_F(PicturesWindowTest, PicturesUnder300PpiAndMissingOnesAreNamedInTheStatusBar) {
    const QString small = MakePicture("small.png", 200, 100);
    ChangeSettings(doc(), [&](CalendarSettings& s) {
        s.pictures.bandHeight = 6000;
        s.pictures.bandPicture = PictureSourceOfFile(small.toStdString());
        PictureElement gone;
        gone.source = PictureSourceOfFile(Path("gone.png").toStdString());
        gone.place = kPictureAtMillimetres;
        gone.left = gone.top = 1000;
        gone.width = gone.height = 3000;
        s.pictures.elements.push_back(gone);
    });
    QLabel* pane = frame()->PicturePane();
    ASSERT_TRUE(PaintUntil([&] { return pane->toolTip().contains("ppi"); }));
    EXPECT_FALSE(pane->isHidden());
    const QStringList warnings = view()->PictureWarnings();
    ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
    const QString low = warnings.filter("small.png").value(0);
    EXPECT_TRUE(low.contains(QRegularExpression(QStringLiteral("[0-9]+ ppi"))))
        << low.toStdString();
    EXPECT_FALSE(warnings.filter("gone.png").isEmpty()) << warnings.join('\n').toStdString();

    // Removed from the calendar, they are no longer named.
    ChangeSettings(doc(), [&](CalendarSettings& s) { s.pictures = PictureSettings{}; });
    view()->viewport()->grab();
    EXPECT_TRUE(pane->isHidden());
}

// Opening names the pictures that cannot be drawn and those too coarse for print, each once,
// before anything is decoded; the calendar opens as ever.
TEST_F(PicturesWindowTest, MissingAndCoarsePicturesAreNamedOnOpeningAndTheCalendarStillOpens) {
    const QString logo = MakePicture("logo.png", 1200, 1200);
    const QString small = MakePicture("small.png", 64, 64); // 30 mm: 54 ppi
    const QString path = WriteCalendar("photos.cln", Path("summer.jpg"), small, logo);
    prompts.fileAnswers.push_back(path);
    action(cmd::kFileOpen)->trigger();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    EXPECT_EQ(QString::fromStdString(doc().GetPathName()), path);
    ASSERT_EQ(prompts.notes.size(), 1);
    const QString note = prompts.notes[0];
    EXPECT_EQ(note.count("summer.jpg」"), 1) << note.toStdString();
    EXPECT_TRUE(note.contains("small.png」54 ppi")) << note.toStdString();
    EXPECT_FALSE(note.contains("logo.png")) << note.toStdString(); // there, and fine
    EXPECT_TRUE(frame()->statusBar()->currentMessage().contains("summer.jpg"));

    // With every picture there and fine, nothing is said.
    MakePicture("summer.jpg", 4000, 1000);
    MakePicture("small.png", 600, 600);
    prompts.fileAnswers.push_back(path);
    action(cmd::kFileOpen)->trigger();
    EXPECT_EQ(prompts.notes.size(), 1) << prompts.notes.join('\n').toStdString();
}

} // namespace

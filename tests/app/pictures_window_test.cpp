// Pictures in the window: a calendar whose pictures are missing opens and names them.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStatusBar>

#include "app/command_ids.h"
#include "app_fixture.h"
#include "document/calendar_file.h"

namespace {

class PicturesWindowTest : public AppTest {
protected:
    // A calendar file at `name` whose band shows `band` and whose logo is `logo`.
    QString WriteCalendar(const QString& name, const QString& band, const QString& logo) {
        CalendarContent content{DefaultSettings(), {}, {}};
        content.settings.pictures.bandHeight = 6000;
        content.settings.pictures.bandPicture = PictureSourceOfFile(band.toStdString());
        content.settings.pictures.logo = PictureSourceOfFile(logo.toStdString());
        const std::vector<uint8_t> bytes = WriteCalendarFile(content);
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return file.fileName();
    }
    QString MakePicture(const QString& name) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(Path(name)));
        return Path(name);
    }
};

TEST_F(PicturesWindowTest, MissingPicturesAreNamedOnOpeningAndTheCalendarStillOpens) {
    const QString present = MakePicture("logo.png");
    const QString path = WriteCalendar("photos.cln", Path("summer.jpg"), present);
    prompts.fileAnswers.push_back(path);
    action(cmd::kFileOpen)->trigger();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    EXPECT_EQ(QString::fromStdString(doc().GetPathName()), path);
    ASSERT_EQ(prompts.notes.size(), 1);
    EXPECT_TRUE(prompts.notes[0].contains("summer.jpg」")) << prompts.notes[0].toStdString();
    EXPECT_FALSE(prompts.notes[0].contains("logo.png")); // the one that is there is not named
    EXPECT_EQ(frame()->statusBar()->currentMessage(), prompts.notes[0]);

    // With every picture in its place, nothing is said.
    MakePicture("summer.jpg");
    prompts.fileAnswers.push_back(path);
    action(cmd::kFileOpen)->trigger();
    EXPECT_EQ(prompts.notes.size(), 1);
}

} // namespace

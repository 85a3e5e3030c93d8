// Pictures from the command line: --set picture.N on its page only and the coarse picture named
// on standard error, cover as the first page, a missing logo reported without failing, and a
// batch list's picture column.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out, err;
};

ToolRun Program(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

ToolRun Tavucal(const QStringList& arguments) {
    return Program(QStringLiteral(TAVUCAL_EXE), arguments);
}

// The pages pdfimages -list finds a picture on.
QList<int> PicturePages(const QString& pdf) {
    const ToolRun list = Program(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QList<int> pages;
    const QRegularExpression row(QStringLiteral(R"(^\s*(\d+)\s+\d+\s+image\s)"),
                                 QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(list.out); it.hasNext();)
        pages.push_back(it.next().captured(1).toInt());
    return pages;
}

int PageCount(const QString& pdf) {
    const ToolRun info = Program(QStringLiteral("pdfinfo"), {pdf});
    return QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))"))
        .match(info.out)
        .captured(1)
        .toInt();
}

class PictureCommand : public ::testing::Test {
protected:
    QString Path(const char* name) { return dir.filePath(QLatin1String(name)); }
    QString Picture(const char* name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(Qt::darkCyan));
        const QString path = Path(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PictureCommand, APagePictureGoesOnItsPageAndACoarseOneIsNamed) {
    const QString coarse = Picture("march.png", 60, 30);
    const QString pdf = Path("out.pdf");
    const ToolRun run = Tavucal({"--export", pdf, "--year", "2027", "--paper", "A4", "--pages", "3",
                                 "--set", "picture.2=" + coarse});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PicturePages(pdf), QList<int>{2});
    // Warned, naming the picture and its resolution, and only once.
    EXPECT_TRUE(run.err.contains(coarse)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("ppi"))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(coarse), 1) << run.err.toStdString();

    // A page the export does not have: said, and the rest written.
    const ToolRun past = Tavucal({"--export", pdf, "--year", "2027", "--paper", "A4", "--pages",
                                  "2", "--set", "picture.5=" + coarse});
    ASSERT_EQ(past.exitCode, 0) << past.err.toStdString();
    EXPECT_TRUE(past.err.contains(coarse)) << past.err.toStdString();
    EXPECT_TRUE(PicturePages(pdf).isEmpty());
}

TEST_F(PictureCommand, ACoverIsTheFirstPageAndAMissingLogoIsReportedNotFailed) {
    const QString cover = Picture("cover.png", 2400, 3000);
    const QString pdf = Path("cover.pdf");
    const QString gone = Path("gone-logo.png");
    const ToolRun run =
        Tavucal({"--export", pdf, "--year", "2027", "--paper", "A4", "--set", "cover=" + cover,
                 "--set", "logo=" + gone, "--set", "name.1=たぶ"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PageCount(pdf), 2);
    EXPECT_EQ(PicturePages(pdf), QList<int>{1});
    EXPECT_TRUE(run.err.contains(gone)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(cover)) << run.err.toStdString(); // fine at its size
}

TEST_F(PictureCommand, ABatchListTakesAPictureColumnAndAnEmptyFieldKeepsTheCalendars) {
    const QString picture = Picture("p.png", 900, 300);
    QFile list(Path("list.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(("name.1,picture\nA," + picture + "\nB,\nC," + Path("gone.png") + "\n").toUtf8());
    list.close();
    const ToolRun run = Tavucal({"--batch", Path("list.csv"), "--export", Path("{name.1}.pdf"),
                                 "--paper", "A4", "--year", "2027"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(PicturePages(Path("A.pdf")), QList<int>{1});
    EXPECT_TRUE(PicturePages(Path("B.pdf")).isEmpty());
    // A row whose picture is not there is written with its marked box, and said by its line.
    EXPECT_TRUE(QFile::exists(Path("C.pdf")));
    EXPECT_TRUE(run.err.contains(Path("gone.png"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("4 行目"))) << run.err.toStdString();
}

} // namespace

// The window's press PDF: the file, the dialog of its settings, the preflight report it shows.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QProcess>
#include <QRegularExpression>

#include "app/command_ids.h"
#include "app/press_export_dialog.h"
#include "app_fixture.h"

namespace {

class PressCommandsTest : public AppTest {};

TEST_F(PressCommandsTest, ExportWithTheDialogsSettingsAndShowThePreflight) {
    prompts.fileAnswers.push_back(Path("shop")); // the suffix is added
    AnswerNextModal<CPressExportDialog>([](CPressExportDialog& dialog) {
        auto* bleed = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("bleed"));
        auto* standard = dialog.findChild<QComboBox*>(QStringLiteral("standard"));
        ASSERT_TRUE(bleed && standard);
        EXPECT_EQ(bleed->value(), kDefaultBleedMm);
        bleed->setValue(5);
        standard->setCurrentIndex(2); // PDF/X-4
        dialog.accept();
    });
    action(cmd::kExportPressPdf)->trigger();
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    ASSERT_EQ(prompts.notes.size(), 1);
    EXPECT_TRUE(prompts.notes[0].contains(QStringLiteral("TrimBox")))
        << prompts.notes[0].toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), Path("shop.pdf")});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("PDF/X-4"))) << out.toStdString();
    const QRegularExpressionMatch trim =
        QRegularExpression(QStringLiteral("TrimBox:\\s+([0-9.]+)")).match(out);
    const QRegularExpressionMatch bleed =
        QRegularExpression(QStringLiteral("BleedBox:\\s+([0-9.]+)")).match(out);
    EXPECT_NEAR(trim.captured(1).toDouble() - bleed.captured(1).toDouble(), 5 * 72 / 25.4, 0.02);

    // The preflight item reads the file the user picks; a file that is no PDF is an error.
    prompts.notes.clear();
    prompts.fileAnswers.push_back(Path("shop.pdf"));
    action(cmd::kPreflight)->trigger();
    ASSERT_EQ(prompts.notes.size(), 1);
    EXPECT_TRUE(prompts.notes[0].contains(QStringLiteral("総インキ量")));
    prompts.fileAnswers.push_back(Path("nothing.pdf"));
    action(cmd::kPreflight)->trigger();
    EXPECT_EQ(prompts.errors.size(), 1);

    // Cancelled in the dialog: nothing written.
    prompts.fileAnswers.push_back(Path("cancelled.pdf"));
    AnswerNextModal<CPressExportDialog>([](CPressExportDialog& dialog) { dialog.reject(); });
    action(cmd::kExportPressPdf)->trigger();
    EXPECT_FALSE(QFile::exists(Path("cancelled.pdf")));
}

} // namespace

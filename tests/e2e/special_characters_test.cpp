// A title with the characters markup and quoting care about (& < > ") comes out as itself in
// every text the program writes: the SVG export and the clipboard's SVG (read by an XML
// parser), the PDF (read by pdftotext), the .ics file (read by libical) and --dump's JSON (read
// by Qt's JSON parser).
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <libical/ical.h>

#include <memory>
#include <sstream>

#include "cli/dump_command.h"
#include "document/calendar_file.h"
#include "ical/ical_export.h"
#include "render/export_command.h"
#include "support/doc_content.h"
#include "support/pdf_probe.h"
#include "text/local_time.h"
#include "view/page_clipboard.h"

namespace {

const char kTitle[] = "A&B <C> \"D\" &amp;";

// The text of an XML document's elements, run after run; empty with `error` set when the
// document is not well-formed.
QString XmlText(const QByteArray& xml, QString& error) {
    QXmlStreamReader reader(xml);
    QString text;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::Characters)
            text += reader.text();
    if (reader.hasError()) {
        error = reader.errorString();
        return {};
    }
    return text;
}

class SpecialCharactersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChangeSettings(doc, [](CalendarSettings& s) {
            s.startDate = LocalMidnight(2027, 1, 1);
            s.drawEventList = 1;
        });
        doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2027, 1, 15, kTitle));
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray Read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    CTavuCalendarDoc doc;
};

TEST_F(SpecialCharactersTest, SvgOfTheExportAndOfTheClipboard) {
    std::string error;
    ASSERT_TRUE(ExportPage(doc, Path("page.svg").toStdString(), 300, error)) << error;
    const std::unique_ptr<QMimeData> mime(PageMimeData(doc));
    ASSERT_TRUE(mime);
    const std::pair<const char*, QByteArray> svgs[] = {{"export", Read(Path("page.svg"))},
                                                       {"clipboard", mime->data("image/svg+xml")}};
    for (const auto& [what, svg] : svgs) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(svg.isEmpty());
        QString xmlError;
        const QString text = XmlText(svg, xmlError);
        EXPECT_TRUE(xmlError.isEmpty()) << xmlError.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(kTitle))) << text.left(2000).toStdString();
    }
}

TEST_F(SpecialCharactersTest, PdfText) {
    std::string error;
    ASSERT_TRUE(ExportPage(doc, Path("page.pdf").toStdString(), 300, error)) << error;
    const QString text = RunTool(QStringLiteral("pdftotext"), {Path("page.pdf"), "-"});
    EXPECT_TRUE(text.contains(QString::fromUtf8(kTitle))) << text.toStdString();
}

TEST_F(SpecialCharactersTest, IcalendarSummary) {
    const IcalExport ics =
        WriteIcal(doc.Events(), doc.UserHolidays(), MonthWindow{2027, 0}, 0, kTitle);
    ASSERT_EQ(ics.written, 1);
    icalcomponent* calendar = icalparser_parse_string(ics.text.c_str());
    ASSERT_NE(calendar, nullptr);
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(event, nullptr);
    EXPECT_STREQ(icalcomponent_get_summary(event), kTitle);
    // The calendar's name, X-WR-CALNAME, as given.
    std::string name;
    for (icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY))
        if (std::string(icalproperty_get_x_name(p)) == "X-WR-CALNAME")
            name = icalproperty_get_x(p);
    EXPECT_EQ(name, kTitle);
    icalcomponent_free(calendar);
}

TEST_F(SpecialCharactersTest, DumpJson) {
    const std::vector<uint8_t> bytes = WriteCalendarFile(doc.Content());
    const QString path = Path("titles.cln");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    std::ostringstream out, err;
    ASSERT_EQ(RunDumpCommand(path.toStdString(), out, err), 0) << err.str();
    QJsonParseError parse{};
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &parse);
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << parse.errorString().toStdString();
    const QJsonArray events = json.object().value("events").toArray();
    ASSERT_EQ(events.size(), 1) << out.str();
    EXPECT_EQ(events[0].toObject().value("title").toString(), QString::fromUtf8(kTitle));
}

} // namespace

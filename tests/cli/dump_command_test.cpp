// `--dump`: a calendar file as JSON, and the window's message for a damaged one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cli/dump_command.h"
#include "document/calendar_file.h"
#include "document/calendar_storage.h"

namespace {

std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

TEST(DumpCommand, PrintsStoredFieldsAndRecordsInFileOrder) {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.rows = 6;
    c.settings.spareValue = -3;
    c.settings.yearFont.SetFaceName("ＭＳ 明朝");
    CSpecialDay a(2001, 1, 2, "引用符\"と\\改行\n\x01");
    a.textColor = 255;
    c.events.Insert(a);
    c.events.Insert(CSpecialDay(2002, 1, 1, "元日"));
    c.userHolidays.Insert(CSpecialDay(0, 8, 15, "休み"));
    std::string path = Write("dump.cln", WriteCalendarFile(c));

    std::ostringstream out, err;
    ASSERT_EQ(RunDumpCommand(path, out, err), 0) << err.str();
    const std::string json = out.str();
    EXPECT_EQ(json.rfind("{\n  \"version\": 8,\n  \"workday\": [1, 1, 1, 1, 1, 0, 0],\n", 0), 0u)
        << json;
    for (const char* piece :
         {"\"rows\": 6,", "\"spareValue\": -3,", "\"dateFormat\": 0,", "\"portrait\": 1,",
          "\"lfFaceName\": \"ＭＳ 明朝\"", "\"lfHeight\": 240,", "\"spareFont2\": {",
          "\"weekdayDateTextColors\": [0, 0, 0, 0, 0, 255, 255],",
          "\"title\": \"引用符\\\"と\\\\改行\\n\\u0001\"", "\"textColor\": 255,",
          "\"userHolidays\": [\n    {\n      \"year\": 0,"})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    // Both events share a bucket: the later insertion comes first in the file.
    EXPECT_LT(json.find("元日"), json.find("引用符"));
    EXPECT_EQ(json.find("statusText"), std::string::npos);
    EXPECT_EQ(json.find("startDate"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST(DumpCommand, ShowsTheRecordsFaceAndTheFullName) {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.monthFont.SetFaceName("Font¥");
    std::ostringstream out, err;
    ASSERT_EQ(RunDumpCommand(Write("face.cln", WriteCalendarFile(c)), out, err), 0) << err.str();
    const std::string json = out.str();
    const size_t from = json.find("\"monthFont\"");
    const std::string month = json.substr(from, json.find("\"weekdayFont\"") - from);
    // The record's bytes as they read, then the name the block keeps.
    EXPECT_NE(month.find("\"lfFaceName\": \"Font\\\\\",\n    \"fullFaceName\": \"Font¥\"\n  }"),
              std::string::npos)
        << month;
    EXPECT_EQ(json.find("fullFaceName"), json.rfind("fullFaceName"));
    EXPECT_NE(json.find("\"version\": 9,"), std::string::npos);
}

TEST(DumpCommand, LeavesOutWhatAnOldVersionDoesNotStore) {
    std::vector<uint8_t> bytes = WriteCalendarFile({DefaultSettings(), {}, {}});
    // Version 6 differs from 8 only in ignoring the user-holiday colours.
    bytes[4] = 6;
    std::ostringstream out, err;
    ASSERT_EQ(RunDumpCommand(Write("v6.cln", bytes), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("\"version\": 6,"), std::string::npos);
    EXPECT_EQ(out.str().find("userHolidayTextColor"), std::string::npos);
    EXPECT_NE(out.str().find("\"userHolidays\": []"), std::string::npos);
}

TEST(DumpCommand, DamagedFileGivesTheWindowsMessageAndExit1) {
    std::vector<uint8_t> bytes = WriteCalendarFile({DefaultSettings(), {}, {}});
    bytes.resize(470);
    std::string path = Write("damaged.cln", bytes);
    std::ostringstream out, err;
    EXPECT_EQ(RunDumpCommand(path, out, err), 1);
    EXPECT_TRUE(out.str().empty());
    CTavuCalendarDoc doc;
    std::string windowMessage;
    ASSERT_FALSE(LoadCalendarFromPath(doc, path, windowMessage));
    EXPECT_EQ(err.str(), "tavucal: " + windowMessage + "\n");
    EXPECT_NE(windowMessage.find("（年表示のフォントの途中）"), std::string::npos);

    std::ostringstream out2, err2;
    EXPECT_EQ(RunDumpCommand(path + ".missing", out2, err2), 1);
    EXPECT_NE(err2.str().find("開けません"), std::string::npos);
}

TEST(DumpCommand, ShowsTheLaterSettingsAndUnknownEntriesOfVersion9) {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.listNationalHolidays = 1;
    c.settings.pageCount = kPagesForYear;
    c.settings.sharedLastRow = 1;
    c.settings.weekNumbers = 1;
    c.settings.neighbourMonths = 1;
    c.settings.unknownExtensions = {{ExtensionTag("NEW1"), std::string("\x01\xAB", 2)},
                                    {0x01020304, ""}};
    std::ostringstream out, err;
    ASSERT_EQ(RunDumpCommand(Write("v9.cln", WriteCalendarFile(c)), out, err), 0) << err.str();
    const std::string json = out.str();
    for (const char* piece :
         {"\"version\": 9,", "\"listNationalHolidays\": 1,", "\"listUserHolidays\": 0,",
          "\"pageCount\": 0,", "\"sharedLastRow\": 1,", "\"weekNumbers\": 1,",
          "\"neighbourMonths\": 1,",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one piece over two lines
          "\"unknownExtensions\": [\n    {\n      \"tag\": \"NEW1\",\n      \"length\": 2,\n"
          "      \"bytes\": \"01ab\"\n    },",
          "\"tag\": \"0x01020304\""})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;

    // A version-8 file has none of them.
    std::ostringstream out8;
    ASSERT_EQ(
        RunDumpCommand(Write("v8.cln", WriteCalendarFile({DefaultSettings(), {}, {}})), out8, err),
        0);
    EXPECT_EQ(out8.str().find("pageCount"), std::string::npos);
}

namespace {

TEST(DumpCommand, ShowsTheAlmanacSettings) {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.almanac.draw = 1;
    c.settings.almanac.notes = kNoteRokuyo | kNoteMoonPhase;
    c.settings.almanac.font.lfHeight = 90;
    std::ostringstream out, err;
    ASSERT_EQ(RunDumpCommand(Write("almanac.cln", WriteCalendarFile(c)), out, err), 0) << err.str();
    const std::string json = out.str();
    for (const char* piece :
         {"\"almanac\": {\n    \"draw\": 1,\n    \"textColor\": 4210752,\n    \"position\": 7,",
          "\"notes\": 33,", "\"lunarDateForm\": 0,", "\"listSolarTerms\": 0,",
          "\"yearSexagenary\": 0\n  }", "\"lfHeight\": 90,"})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
}

} // namespace

TEST(DumpCommand, ShowsTheSourcesWithTheirLastFetchAndNoPassword) {
    CalendarContent c{DefaultSettings(), {}, {}};
    CalendarSource s;
    s.name = "家族";
    s.url = "https://dav.example.jp/family/";
    s.kind = kSourceCalDav;
    s.user = "hanako";
    s.last.fetchedAt = 1798761600;
    s.last.etag = "\"e1\"";
    SourceRecord r;
    r.year = 2027, r.month = 10, r.day = 9, r.title = "運動会", r.once = 1;
    s.last.records = {r};
    c.settings.sources = {s};
    std::ostringstream out, err;
    ASSERT_EQ(RunDumpCommand(Write("sources.cln", WriteCalendarFile(c)), out, err), 0) << err.str();
    const std::string json = out.str();
    for (const char* piece :
         {// NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one piece over two lines
          "\"sources\": [\n    {\n      \"name\": \"家族\",\n      \"url\": "
          "\"https://dav.example.jp/family/\",\n      \"kind\": 2,\n      \"user\": \"hanako\",",
          "\"fetchedAt\": 1798761600,", "\"etag\": \"\\\"e1\\\"\",",
          "\"records\": [\n        {\n          \"year\": 2027,", "\"title\": \"運動会\","})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    EXPECT_EQ(json.find("password"), std::string::npos);
    EXPECT_NE(json.find("\"events\": []"), std::string::npos) << "fetched records are no events";
}
namespace {

TEST(DumpCommand, ShowsThePicturesWithEmbeddedBytesByTheirCount) {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.pictures.bandHeight = 9000;
    c.settings.pictures.bandPicture.absolutePath = "/photos/jan.jpg";
    c.settings.pictures.logo.embedded = std::string(123, 'x');
    c.settings.pictures.cover.enabled = 1;
    c.settings.pictures.cover.title = "表紙";
    std::ostringstream out, err;
    ASSERT_EQ(RunDumpCommand(Write("pictures.cln", WriteCalendarFile(c)), out, err), 0)
        << err.str();
    const std::string json = out.str();
    for (const char* piece : {"\"pictures\": {\n    \"bandSide\": 0,\n    \"bandHeight\": 9000,",
                              "\"absolutePath\": \"/photos/jan.jpg\"", "\"embeddedBytes\": 123",
                              "\"title\": \"表紙\"", "\"pagePictures\": [],", "\"elements\": [],"})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    EXPECT_EQ(json.find("xxxx"), std::string::npos); // the bytes themselves are not printed
}

} // namespace

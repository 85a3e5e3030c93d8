// Pictures in the calendar file: absent from a version-8 file, every field (embedded bytes
// included) kept in version 9, damaged entries refused naming the entry; paths found again after
// the calendar and its pictures move together; the overrides of one export.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "document/calendar_file.h"
#include "document/calendar_settings.h"
#include "document/calendar_storage.h"
#include "document/picture_settings.h"
#include "document/temp_folder.h"
#include "support/doc_content.h"

namespace {

CalendarContent NewCalendar() {
    return CalendarContent{DefaultSettings(), {}, {}};
}

int VersionOf(const std::vector<uint8_t>& b) {
    return b[4] | b[5] << 8;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

PictureSettings EveryField() {
    PictureSettings p;
    p.bandSide = kBandBelowGrid;
    p.bandHeight = 8000;
    p.bandGap = 450;
    p.bandPicture.absolutePath = "/photos/富士山.jpg";
    p.bandPicture.relativePath = "../photos/富士山.jpg";
    p.bandFraming = {kFitContain, 1000, 9000};
    p.pagePictures.resize(3);
    p.pagePictures[2].absolutePath = "/photos/03.png";
    p.pagePictures[2].embedded = std::string("\x89PNG\r\n\x1a\n\0\0\xFF", 11);
    PictureElement e;
    e.place = kPictureAtMillimetres;
    e.left = 1000, e.top = 2000, e.width = 3000, e.height = 4000;
    e.page = 4;
    e.framing.fit = kFitStretch;
    e.source.absolutePath = "/photos/stamp.png";
    p.elements.push_back(e);
    p.cover.enabled = 1;
    p.cover.title = "家族のカレンダー 2027";
    p.cover.picture.relativePath = "cover.jpg";
    p.logo.absolutePath = "/logo.png";
    p.embed = 1;
    return p;
}

TEST(PictureFile, WithoutPicturesTheFileStaysVersion8ByteForByte) {
    CalendarContent c = NewCalendar();
    const std::vector<uint8_t> plain = WriteCalendarFile(c);
    ASSERT_EQ(VersionOf(plain), 8);
    c.settings.pictures.logo.absolutePath = "/logo.png";
    EXPECT_EQ(VersionOf(WriteCalendarFile(c)), 9);
    c.settings.pictures.logo = {};
    EXPECT_EQ(WriteCalendarFile(c), plain);
}

TEST(PictureFile, EveryFieldRoundTripsAndAPlainFileStartsAfresh) {
    CalendarContent c = NewCalendar();
    c.settings.pictures = EveryField();
    c.settings.nameBlock.lines[0].text = "たぶ"; // beside another payload entry
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    ASSERT_EQ(VersionOf(bytes), 9);
    CalendarContent back = NewCalendar();
    std::string error;
    ASSERT_TRUE(ReadCalendarFile(bytes, back, error)) << error;
    EXPECT_EQ(back.settings.pictures, c.settings.pictures);
    EXPECT_EQ(back.settings.pictures.pagePictures[2].embedded.size(), 11u);
    EXPECT_EQ(WriteCalendarFile(back), bytes);

    ASSERT_TRUE(ReadCalendarFile(WriteCalendarFile(NewCalendar()), back, error)) << error;
    EXPECT_EQ(back.settings.pictures, PictureSettings{});
}

TEST(PictureFile, OutOfRangeValuesAreBroughtIntoRange) {
    PictureSettings p;
    p.bandSide = 7;
    p.bandHeight = -1;
    p.bandFraming = {9, -5, 20000};
    p.elements.resize(kMaxPictureElements + 3);
    p.elements[0].page = 40;
    p.elements[0].place = -2;
    EXPECT_TRUE(NormalizePictures(p));
    EXPECT_EQ(p.bandSide, kBandAboveGrid);
    EXPECT_EQ(p.bandHeight, 0);
    EXPECT_EQ(p.bandFraming, (PictureFraming{kFitCover, 0, kFocusScale}));
    EXPECT_EQ(p.elements.size(), kMaxPictureElements);
    EXPECT_EQ(p.elements[0].page, kMaxPageCount - 1);
    EXPECT_EQ(p.elements[0].place, kPictureInBand);
    EXPECT_FALSE(NormalizePictures(p));
}

TEST(PictureFile, DamagedEntriesAreRefusedNamingTheEntry) {
    const std::string good = PicturePayload(EveryField());
    std::string badLayout = good;
    badLayout[0] = 2;
    std::string hugeLength = good;
    hugeLength[4 * 5 + 3] = '\x7F'; // the band picture's relative path length
    std::string badUtf8 = good;
    badUtf8[4 * 6] = '\xFF'; // the first byte of that path
    std::string tooMany = good;
    const size_t pageCount = 4 * 5 + 4 + EveryField().bandPicture.relativePath.size() + 4 +
                             EveryField().bandPicture.absolutePath.size() + 4 + 12;
    tooMany[pageCount + 1] = 1; // 259 page pictures
    const struct {
        const char* what;
        std::string payload;
    } cases[] = {
        {"empty", ""},
        {"unknown layout", badLayout},
        {"cut", good.substr(0, good.size() - 2)},
        {"length", hugeLength},
        {"not UTF-8", badUtf8},
        {"too many", tooMany},
        {"trailing", good + "x"},
    };
    for (const auto& k : cases) {
        PictureSettings read;
        read.logo.absolutePath = "kept";
        std::string error;
        EXPECT_FALSE(ReadPicturePayload(k.payload, read, error)) << k.what;
        EXPECT_NE(error.find("PICT"), std::string::npos) << k.what << ": " << error;
        EXPECT_EQ(read.logo.absolutePath, "kept") << k.what;
    }
}

class PictureFiles : public TempFolderTest {};

TEST_F(PictureFiles, ARelativePathIsFoundAfterTheCalendarAndItsPictureMoveTogether) {
    ASSERT_EQ(::mkdir(Path("a").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(Path("a/photos").c_str(), 0755), 0);
    WriteFile(Path("a/photos/jan.png"), "not really a picture");
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [&](CalendarSettings& s) {
        s.pictures.bandHeight = 5000;
        s.pictures.bandPicture = PictureSourceOfFile(Path("a/photos/jan.png"));
    });
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, Path("a/cal.cln"), error)) << error;
    ASSERT_EQ(std::rename(Path("a").c_str(), Path("b").c_str()), 0);

    CalendarContent read = NewCalendar();
    ASSERT_TRUE(ReadCalendarFromPath(Path("b/cal.cln"), read, error)) << error;
    EXPECT_EQ(read.settings.pictures.bandPicture.relativePath, "photos/jan.png");
    EXPECT_EQ(read.settings.pictures.bandPicture.absolutePath, Path("b/photos/jan.png"));
    EXPECT_TRUE(MissingPictures(read.settings.pictures).empty());

    // Moved apart, the absolute path is the fallback, and a picture found nowhere is reported.
    ASSERT_EQ(::mkdir(Path("c").c_str(), 0755), 0);
    ASSERT_EQ(std::rename(Path("b/cal.cln").c_str(), Path("c/cal.cln").c_str()), 0);
    ASSERT_TRUE(ReadCalendarFromPath(Path("c/cal.cln"), read, error)) << error;
    EXPECT_EQ(read.settings.pictures.bandPicture.absolutePath, Path("a/photos/jan.png"));
    EXPECT_EQ(MissingPictures(read.settings.pictures),
              std::vector<std::string>{Path("a/photos/jan.png")});
}

TEST_F(PictureFiles, AnEmbeddingCalendarCarriesTheBytesAndAnUnreadablePictureFailsTheSave) {
    WriteFile(Path("p.png"), std::string("\x89PNG\0bytes", 10));
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [&](CalendarSettings& s) {
        s.pictures.embed = 1;
        s.pictures.logo = PictureSourceOfFile(Path("p.png"));
    });
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, Path("cal.cln"), error)) << error;
    ASSERT_EQ(std::remove(Path("p.png").c_str()), 0);
    CalendarContent read = NewCalendar();
    ASSERT_TRUE(ReadCalendarFromPath(Path("cal.cln"), read, error)) << error;
    EXPECT_EQ(read.settings.pictures.logo.embedded, std::string("\x89PNG\0bytes", 10));
    EXPECT_TRUE(MissingPictures(read.settings.pictures).empty()); // it has its bytes

    CTavuCalendarDoc other;
    ChangeSettings(other, [&](CalendarSettings& s) {
        s.pictures.embed = 1;
        s.pictures.logo = PictureSourceOfFile(Path("gone.png"));
    });
    const std::string before = Contents(Path("cal.cln"));
    EXPECT_FALSE(SaveCalendarToPath(other, Path("cal.cln"), error));
    EXPECT_NE(error.find("gone.png"), std::string::npos) << error;
    EXPECT_EQ(Contents(Path("cal.cln")), before);
}

TEST_F(PictureFiles, AFileTooLargeToOpenAgainIsNotSaved) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [&](CalendarSettings& s) {
        s.pictures.embed = 1;
        s.pictures.logo.embedded.assign(kMaxCalendarFileSize, 'x');
    });
    WriteFile(Path("cal.cln"), "old");
    std::string error;
    EXPECT_FALSE(SaveCalendarToPath(doc, Path("cal.cln"), error));
    EXPECT_NE(error.find("MB"), std::string::npos) << error;
    EXPECT_EQ(Contents(Path("cal.cln")), "old");
    EXPECT_TRUE(doc.GetPathName().empty());
}

TEST_F(PictureFiles, AFolderGivesItsPicturesInNameOrder) {
    for (const char* name : {"10.jpg", "02.PNG", "01.jpeg", "notes.txt", "03.webp"})
        WriteFile(Path(name), "x");
    std::vector<std::string> files;
    std::string error;
    ASSERT_TRUE(PictureFilesOfFolder(Path(""), files, error)) << error;
    EXPECT_EQ(files, (std::vector<std::string>{Path("01.jpeg"), Path("02.PNG"), Path("03.webp"),
                                               Path("10.jpg")}));
    EXPECT_FALSE(PictureFilesOfFolder(Path("none"), files, error));
    EXPECT_NE(error.find("none"), std::string::npos);

    // As the pages' pictures, the first for page 1, with the default band.
    PictureSettings p;
    ASSERT_TRUE(SetPagePicturesFromFolder(p, Path(""), error)) << error;
    EXPECT_EQ(BandPictureOfPage(p, 0).absolutePath, Path("01.jpeg"));
    EXPECT_EQ(BandPictureOfPage(p, 3).absolutePath, Path("10.jpg"));
    EXPECT_EQ(p.bandHeight, kDefaultBandHeight);
    ASSERT_EQ(::mkdir(Path("empty").c_str(), 0755), 0);
    const PictureSettings before = p;
    EXPECT_FALSE(SetPagePicturesFromFolder(p, Path("empty"), error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    EXPECT_EQ(p, before);
}

TEST(PictureOverrides, PagePicturesGetTheDefaultBandAndTheCoverSwitchesOn) {
    PictureSettings p;
    ApplyPictureOverrides(p, {{PictureOverride::kOnePage, 2, "/x/march.jpg"},
                              {PictureOverride::kCoverPicture, 0, "/x/cover.jpg"},
                              {PictureOverride::kLogoPicture, 0, "/x/logo.png"}});
    EXPECT_EQ(p.bandHeight, kDefaultBandHeight);
    ASSERT_EQ(p.pagePictures.size(), 3u);
    EXPECT_EQ(p.pagePictures[2].absolutePath, "/x/march.jpg");
    EXPECT_EQ(BandPictureOfPage(p, 2).absolutePath, "/x/march.jpg");
    EXPECT_TRUE(BandPictureOfPage(p, 0).IsEmpty());
    EXPECT_EQ(p.cover.enabled, 1);
    EXPECT_EQ(p.logo.absolutePath, "/x/logo.png");

    // A picture for every page replaces the list; a calendar's own band keeps its height.
    p.bandHeight = 4000;
    ApplyPictureOverrides(p, {{PictureOverride::kAllPages, 0, "/x/all.jpg"}});
    EXPECT_EQ(p.bandHeight, 4000);
    EXPECT_EQ(BandPictureOfPage(p, 2).absolutePath, "/x/all.jpg");
}

} // namespace

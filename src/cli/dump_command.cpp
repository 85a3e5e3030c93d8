// `--dump`: the fields a calendar file stores, as the program reads them, in JSON.
#include "cli/dump_command.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "cli/option_parser.h"
#include "cli/standard_output.h"
#include "document/calendar_file.h"
#include "document/calendar_storage.h"
#include "text/cp932.h"

namespace {

// The whole document is built in one string and written at once: a stream written a character
// at a time costs more than everything else the command does.
void AppendInt(std::string& out, int64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<size_t>(r.ptr - buf));
}

constexpr auto kNeedsEscape = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = true;
    t['"'] = t['\\'] = t[0x7F] = true;
    return t;
}();

// Texts are UTF-8 already; only quotes, backslashes and control characters need escapes.
void WriteJsonString(std::string& out, std::string_view s) {
    out.push_back('"');
    size_t plain = 0; // start of the run of characters that need no escape
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (!kNeedsEscape[c])
            continue;
        out.append(s.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        }
    }
    out.append(s.substr(plain));
    out.push_back('"');
}

void Indent(std::string& out, int n) {
    out.append(static_cast<size_t>(n), ' ');
}

// Writes the members of one JSON object, with commas and indentation.
class JsonObject {
public:
    JsonObject(std::string& out, int indent) : out_(out), indent_(indent) { out_ += '{'; }
    ~JsonObject() {
        if (!first_) {
            out_ += '\n';
            Indent(out_, indent_);
        }
        out_ += '}';
    }
    std::string& Key(std::string_view key) {
        out_ += first_ ? "\n" : ",\n";
        Indent(out_, indent_ + 2);
        first_ = false;
        WriteJsonString(out_, key);
        out_ += ": ";
        return out_;
    }
    void Int(std::string_view key, int64_t v) { AppendInt(Key(key), v); }
    void String(std::string_view key, std::string_view v) { WriteJsonString(Key(key), v); }
    template <typename T, size_t N> void Array(std::string_view key, const std::array<T, N>& a) {
        std::string& o = Key(key);
        o += '[';
        for (size_t i = 0; i < N; ++i) {
            if (i)
                o += ", ";
            AppendInt(o, static_cast<int64_t>(a[i]));
        }
        o += ']';
    }
    int ChildIndent() const { return indent_ + 2; }

private:
    std::string& out_;
    int indent_;
    bool first_ = true;
};

void WriteFont(JsonObject& parent, std::string_view key, const FontSpec& f) {
    JsonObject o(parent.Key(key), parent.ChildIndent());
    o.Int("lfHeight", f.lfHeight);
    o.Int("lfWidth", f.lfWidth);
    o.Int("lfEscapement", f.lfEscapement);
    o.Int("lfOrientation", f.lfOrientation);
    o.Int("lfWeight", f.lfWeight);
    o.Int("lfItalic", f.lfItalic);
    o.Int("lfUnderline", f.lfUnderline);
    o.Int("lfStrikeOut", f.lfStrikeOut);
    o.Int("lfCharSet", f.lfCharSet);
    o.Int("lfOutPrecision", f.lfOutPrecision);
    o.Int("lfClipPrecision", f.lfClipPrecision);
    o.Int("lfQuality", f.lfQuality);
    o.Int("lfPitchAndFamily", f.lfPitchAndFamily);
    o.String("lfFaceName", Cp932ToUtf8(f.FaceNameBytes()));
    // The name the record holds only approximately, from the file's extension block.
    if (!f.FullFaceName().empty())
        o.String("fullFaceName", f.FullFaceName());
}

// A list of objects under `key`: `each(object, i)` writes the i-th of `n`.
template <typename Each>
void WriteObjectList(JsonObject& parent, std::string_view key, size_t n, const Each& each) {
    std::string& out = parent.Key(key);
    out += '[';
    const int indent = parent.ChildIndent();
    for (size_t i = 0; i < n; ++i) {
        out += i ? ",\n" : "\n";
        Indent(out, indent + 2);
        JsonObject o(out, indent + 2);
        each(o, i);
    }
    if (n) {
        out += '\n';
        Indent(out, indent);
    }
    out += ']';
}

void WriteRecords(JsonObject& parent, std::string_view key, const std::vector<CSpecialDay>& list,
                  bool extended) {
    WriteObjectList(parent, key, list.size(), [&](JsonObject& o, size_t i) {
        const CSpecialDay& d = list[i];
        o.Int("year", d.year);
        o.Int("month", d.month);
        o.Int("day", d.day);
        o.String("title", d.title);
        o.Int("textColor", d.textColor);
        o.Int("backColor", d.backColor);
        o.Int("spare", d.spare);
        // The fields the extension block gives the record.
        if (extended) {
            o.Int("once", d.once);
            o.Int("spanDays", d.spanDays);
            o.Int("category", d.category);
            o.Int("ownColors", d.ownColors);
        }
    });
}

void WriteCategories(JsonObject& parent, const std::vector<EventCategory>& list) {
    WriteObjectList(parent, "categories", list.size(), [&](JsonObject& o, size_t i) {
        o.String("name", list[i].name);
        o.Int("textColor", list[i].textColor);
        o.Int("backColor", list[i].backColor);
    });
}

// The 暦注 element's settings and the almanac's other places.
void WriteAlmanac(JsonObject& parent, const AlmanacSettings& a) {
    JsonObject o(parent.Key("almanac"), parent.ChildIndent());
    o.Int("draw", a.draw);
    o.Int("textColor", a.textColor);
    o.Int("position", a.position);
    WriteFont(o, "font", a.font);
    o.Int("notes", a.notes);
    o.Int("lunarDateForm", a.lunarDateForm);
    o.Int("listSolarTerms", a.listSolarTerms);
    o.Int("yearSexagenary", a.yearSexagenary);
}

// The name block: its place in 0.01 mm and the lines with their fonts.
void WriteNameBlock(JsonObject& parent, const NameBlock& b) {
    JsonObject o(parent.Key("nameBlock"), parent.ChildIndent());
    o.Int("place", b.place);
    o.Int("align", b.align);
    o.Int("left", b.left);
    o.Int("top", b.top);
    o.Int("width", b.width);
    o.Int("height", b.height);
    o.Int("textColor", b.textColor);
    std::string& out = o.Key("lines");
    out += '[';
    const int indent = o.ChildIndent();
    for (size_t i = 0; i < b.lines.size(); ++i) {
        out += i ? ",\n" : "\n";
        Indent(out, indent + 2);
        JsonObject line(out, indent + 2);
        line.String("text", b.lines[i].text);
        WriteFont(line, "font", b.lines[i].font);
    }
    out += '\n';
    Indent(out, indent);
    out += ']';
}

// The live sources and each one's last fetch, the records as the page shows them.
void WriteSources(JsonObject& parent, const std::vector<CalendarSource>& sources) {
    WriteObjectList(parent, "sources", sources.size(), [&](JsonObject& o, size_t i) {
        const CalendarSource& s = sources[i];
        o.String("name", s.name);
        o.String("url", s.url);
        o.Int("kind", s.kind);
        o.String("user", s.user);
        o.Int("target", s.target);
        o.Int("category", s.category);
        o.Int("fetchedAt", s.last.fetchedAt);
        o.Int("fetchedYear", s.last.year);
        o.Int("fetchedStartMonth", s.last.startMonth);
        o.String("etag", s.last.etag);
        o.String("lastModified", s.last.lastModified);
        WriteObjectList(o, "records", s.last.records.size(), [&](JsonObject& record, size_t k) {
            const SourceRecord& r = s.last.records[k];
            record.Int("year", r.year);
            record.Int("month", r.month);
            record.Int("day", r.day);
            record.String("title", r.title);
            record.Int("textColor", r.textColor);
            record.Int("backColor", r.backColor);
            record.Int("once", r.once);
            record.Int("spanDays", r.spanDays);
            record.Int("ownColors", r.ownColors);
        });
    });
}

void WritePictureSource(JsonObject& parent, const char* key, const PictureSource& p) {
    JsonObject o(parent.Key(key), parent.ChildIndent());
    o.String("relativePath", p.relativePath);
    o.String("absolutePath", p.absolutePath);
    o.Int("embeddedBytes", static_cast<int64_t>(p.embedded.size()));
}

void WriteFraming(JsonObject& o, const PictureFraming& f) {
    o.Int("fit", f.fit);
    o.Int("focusX", f.focusX);
    o.Int("focusY", f.focusY);
}

// The pictures: the band, the page pictures, the elements, the cover and the logo; embedded
// bytes by their count only.
void WritePictures(JsonObject& parent, const PictureSettings& p) {
    JsonObject o(parent.Key("pictures"), parent.ChildIndent());
    o.Int("bandSide", p.bandSide);
    o.Int("bandHeight", p.bandHeight);
    o.Int("bandGap", p.bandGap);
    o.Int("embed", p.embed);
    WritePictureSource(o, "bandPicture", p.bandPicture);
    WriteFraming(o, p.bandFraming);
    WriteObjectList(o, "pagePictures", p.pagePictures.size(), [&](JsonObject& item, size_t i) {
        WritePictureSource(item, "source", p.pagePictures[i]);
    });
    WriteObjectList(o, "elements", p.elements.size(), [&](JsonObject& item, size_t i) {
        const PictureElement& e = p.elements[i];
        WritePictureSource(item, "source", e.source);
        WriteFraming(item, e.framing);
        item.Int("place", e.place);
        item.Int("left", e.left);
        item.Int("top", e.top);
        item.Int("width", e.width);
        item.Int("height", e.height);
        item.Int("page", e.page);
    });
    {
        JsonObject c(o.Key("cover"), o.ChildIndent());
        c.Int("enabled", p.cover.enabled);
        WritePictureSource(c, "picture", p.cover.picture);
        WriteFraming(c, p.cover.framing);
        c.String("title", p.cover.title);
    }
    WritePictureSource(o, "logo", p.logo);
}

// Entries of the extension block this program does not know: their tag and bytes in hex.
void WriteUnknownEntries(JsonObject& parent, const std::vector<ExtensionEntry>& entries) {
    WriteObjectList(parent, "unknownExtensions", entries.size(), [&](JsonObject& o, size_t i) {
        o.String("tag", ExtensionTagName(entries[i].tag));
        o.Int("length", static_cast<int64_t>(entries[i].payload.size()));
        std::string hex;
        hex.reserve(entries[i].payload.size() * 2);
        for (unsigned char c : entries[i].payload) {
            static const char kDigits[] = "0123456789abcdef";
            hex.push_back(kDigits[c >> 4]);
            hex.push_back(kDigits[c & 15]);
        }
        o.String("bytes", hex);
    });
}

// The fields in file order, only those the file's layout carries.
void WriteCalendar(std::string& out, const CalendarFileInfo& info, const CalendarSettings& s) {
    const CalendarLayout layout = CalendarLayoutOf(info.layoutVersion);
    JsonObject o(out, 0);
    o.Int("version", info.version);
    o.Array("workday", s.workday);
    for (auto [key, v] : {std::pair{"rows", s.rows},
                          {"columns", s.columns},
                          {"weekStart", s.weekStart},
                          {"perWeekdayColors", s.perWeekdayColors},
                          {"startMonth", s.startMonth},
                          {"marginLeft", s.marginLeft},
                          {"marginRight", s.marginRight},
                          {"marginTop", s.marginTop},
                          {"marginBottom", s.marginBottom},
                          {"eventListWidth", s.eventListWidth},
                          {"eventListPosition", s.eventListPosition},
                          {"eventListGap", s.eventListGap}})
        o.Int(key, v);
    if (layout.fullColours) {
        for (auto [key, v] : {std::pair{"yearTextColor", s.yearTextColor},
                              {"yearBackColor", s.yearBackColor},
                              {"monthTextColor", s.monthTextColor},
                              {"monthBackColor", s.monthBackColor},
                              {"workdayHeaderTextColor", s.workdayHeaderTextColor},
                              {"workdayHeaderBackColor", s.workdayHeaderBackColor},
                              {"holidayHeaderTextColor", s.holidayHeaderTextColor},
                              {"holidayHeaderBackColor", s.holidayHeaderBackColor},
                              {"workdayDateTextColor", s.workdayDateTextColor},
                              {"workdayDateBackColor", s.workdayDateBackColor},
                              {"holidayDateTextColor", s.holidayDateTextColor},
                              {"holidayDateBackColor", s.holidayDateBackColor},
                              {"eventTextColor", s.eventTextColor},
                              {"eventBackColor", s.eventBackColor}})
            o.Int(key, v);
        if (layout.eventListColours) {
            o.Int("eventListTextColor", s.eventListTextColor);
            o.Int("eventListBackColor", s.eventListBackColor);
        }
        o.Array("weekdayHeaderTextColors", s.weekdayHeaderTextColors);
        o.Array("weekdayHeaderBackColors", s.weekdayHeaderBackColors);
        o.Array("weekdayDateTextColors", s.weekdayDateTextColors);
        o.Array("weekdayDateBackColors", s.weekdayDateBackColors);
        o.Int("paperBackColor", s.paperBackColor);
    } else {
        for (auto [key, v] : {std::pair{"yearTextColor", s.yearTextColor},
                              {"monthTextColor", s.monthTextColor},
                              {"workdayHeaderTextColor", s.workdayHeaderTextColor},
                              {"yearBackColor", s.yearBackColor},
                              {"monthBackColor", s.monthBackColor},
                              {"workdayHeaderBackColor", s.workdayHeaderBackColor},
                              {"holidayDateBackColor", s.holidayDateBackColor},
                              {"workdayDateTextColor", s.workdayDateTextColor}})
            o.Int(key, v);
    }
    if (layout.userHolidayColours) {
        o.Int("userHolidayTextColor", s.userHolidayTextColor);
        o.Int("userHolidayBackColor", s.userHolidayBackColor);
    }
    for (auto [key, v] : {std::pair{"drawYear", s.drawYear},
                          {"drawMonth", s.drawMonth},
                          {"drawWeekday", s.drawWeekday},
                          {"drawDate", s.drawDate}})
        o.Int(key, v);
    if (layout.fillFlags) {
        for (auto [key, v] : {std::pair{"yearFill", s.yearFill},
                              {"monthFill", s.monthFill},
                              {"weekdayFill", s.weekdayFill},
                              {"dateFill", s.dateFill}})
            o.Int(key, v);
    }
    for (auto [key, v] : {std::pair{"yearBorder", s.yearBorder},
                          {"monthBorder", s.monthBorder},
                          {"weekdayBorder", s.weekdayBorder},
                          {"dateBorder", s.dateBorder},
                          {"eventListBorder", s.eventListBorder},
                          {"drawEventList", s.drawEventList},
                          {"eventListFill", s.eventListFill},
                          {"yearPosition", s.yearPosition},
                          {"monthPosition", s.monthPosition},
                          {"weekdayPosition", s.weekdayPosition},
                          {"datePosition", s.datePosition},
                          {"yearFormat", s.yearFormat},
                          {"monthFormat", s.monthFormat},
                          {"weekdayFormat", s.weekdayFormat},
                          {"dateFormat", s.dateFormat},
                          {"yearHeight", s.yearHeight},
                          {"monthHeight", s.monthHeight},
                          {"weekdayHeight", s.weekdayHeight}})
        o.Int(key, v);
    const std::pair<const char*, const FontSpec*> fonts[7] = {
        {"yearFont", &s.yearFont},           {"monthFont", &s.monthFont},
        {"weekdayFont", &s.weekdayFont},     {"dateFont", &s.dateFont},
        {"eventListFont", &s.eventListFont}, {"spareFont1", &s.spareFont1},
        {"spareFont2", &s.spareFont2}};
    for (int i = 0; i < layout.fontCount; ++i)
        WriteFont(o, fonts[i].first, *fonts[i].second);
    for (auto [key, v] : {std::pair{"spareValue", s.spareValue},
                          {"showGrid", s.showGrid},
                          {"showPrinterMargins", s.showPrinterMargins},
                          {"zoomPercent", s.zoomPercent}})
        o.Int(key, v);
    if (layout.portrait)
        o.Int("portrait", s.portrait);
    if (layout.events)
        WriteRecords(o, "events", info.eventRecords, layout.extensions);
    if (layout.userHolidays)
        WriteRecords(o, "userHolidays", info.userHolidayRecords, false);
    if (layout.extensions) {
        o.Int("listNationalHolidays", s.listNationalHolidays);
        o.Int("listUserHolidays", s.listUserHolidays);
        o.Int("pageCount", s.pageCount);
        o.Int("holidayColorOverEvent", s.holidayColorOverEvent);
        o.Int("dayCellTexts", s.dayCellTexts);
        o.Int("dayCellRules", s.dayCellRules);
        o.Int("neighbourDays", s.neighbourDays);
        o.Int("sharedLastRow", s.sharedLastRow);
        o.Int("weekNumbers", s.weekNumbers);
        o.Int("neighbourMonths", s.neighbourMonths);
        WriteCategories(o, s.categories);
        if (!s.calendarId.empty())
            o.String("calendarId", s.calendarId);
        WriteAlmanac(o, s.almanac);
        WriteNameBlock(o, s.nameBlock);
        // Only a calendar with sources has the key, so that the others read as they did.
        if (!s.sources.empty())
            WriteSources(o, s.sources);
        WritePictures(o, s.pictures);
        WriteUnknownEntries(o, s.unknownExtensions);
    }
}

} // namespace

int RunDumpCommand(const std::string& path, std::ostream& out, std::ostream& err) {
    CalendarContent content{DefaultSettings(), {}, {}};
    CalendarFileInfo info;
    std::string error;
    if (!ReadCalendarFromPath(path, content, error, &info)) {
        return RuntimeFailure(err, error);
    }
    std::string json;
    json.reserve(4096 + (info.eventRecords.size() + info.userHolidayRecords.size()) * 256);
    WriteCalendar(json, info, content.settings);
    json += '\n';
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    return FinishOutput(out, err);
}

/*
 * Turns missing files and measured picture uses into a warning of up to three lines, or an empty
 * string when there is nothing to report. Problems are gathered in two maps first, so a picture
 * used on several pages is named once and the names come out sorted.
 */
#include "app/picture_report.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <map>

#include "page/picture_fit.h"
#include "render/picture_cache.h"

QString PicturesReport(const PictureSettings& pictures, const std::vector<PictureUse>& uses) {
    // By path (or name): why it cannot be drawn, or its lowest resolution on any page.
    std::map<std::string, std::string> broken;
    std::map<std::string, double> coarse;
    // These enter first with an empty reason, which is later printed as the bare name; emplace
    // keeps an existing entry.
    for (const std::string& name : MissingPictures(pictures))
        broken.emplace(name, std::string());
    for (const PictureUse& use : uses) {
        const std::string& key = use.path.empty() ? use.name : use.path;
        // An error rules out the resolution check for that use, and a ppi of 0 is skipped. Low
        // uses of 250 and then 180 ppi leave 180.
        if (!use.error.empty())
            broken.emplace(key, use.error);
        else if (use.ppi > 0 && use.ppi < kMinimumPrintPpi)
            coarse[key] = coarse.count(key) ? std::min(coarse[key], use.ppi) : use.ppi;
    }
    QStringList parts;
    if (!broken.empty()) {
        QStringList names;
        for (const auto& [name, why] : broken)
            names << (why.empty()
                          ? QCoreApplication::translate("App", "「%1」")
                                .arg(QString::fromStdString(name))
                          : QCoreApplication::translate("App", "「%1」(%2)")
                                .arg(QString::fromStdString(name), QString::fromStdString(why)));
        parts << QCoreApplication::translate(
                     "App", "写真%1のファイルが見つからないか読めません。ページには"
                            "空の枠と名前を示します。")
                     .arg(names.join(QStringLiteral("、")));
    }
    if (!coarse.empty()) {
        QStringList names;
        // Rounded down, so that 299.6 reads as 299 and not as the 300 it fails to reach.
        for (const auto& [name, ppi] : coarse)
            names << QCoreApplication::translate("App", "「%1」%2 ppi")
                         .arg(QString::fromStdString(name))
                         .arg(static_cast<int>(std::floor(ppi)));
        parts << QCoreApplication::translate("App",
                                             "写真%1は置いた大きさで 300 ppi に満たず、印刷が粗く"
                                             "なります。")
                     .arg(names.join(QStringLiteral("、")));
    }
    if (parts.isEmpty())
        return {};
    parts << QCoreApplication::translate("App", "(設定の「写真」で選び直せます)");
    return parts.join(QLatin1Char('\n'));
}

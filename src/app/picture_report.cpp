#include "app/picture_report.h"

#include <QCoreApplication>
#include <QStringList>

QString MissingPicturesMessage(const PictureSettings& pictures) {
    const std::vector<std::string> missing = MissingPictures(pictures);
    if (missing.empty())
        return {};
    QStringList names;
    for (const std::string& name : missing)
        names << QCoreApplication::translate("App", "「%1」").arg(QString::fromStdString(name));
    return QCoreApplication::translate("App", "写真%1のファイルが見つかりません。ページには空の枠と"
                                              "名前を示します (設定の「写真」で選び直せます)。")
        .arg(names.join(QStringLiteral("、")));
}

// The about box.
#include "app/about_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "tavucal/build_info.h"

const char* const kVersionText = "tavu's Calendar Version " TAVU_VERSION;

namespace {

// What the program links to or draws with, and under which licence each is used. Add a row with
// every library the program comes to link.
struct ThirdParty {
    const char* name;
    const char* licence;
};
constexpr ThirdParty kThirdParties[] = {
    {"Qt 6", "LGPL-3.0-only"},
    {"libical", "MPL-2.0 / LGPL-2.1"},
    {"libsecret, GLib", "LGPL-2.1-or-later"},
    {"libpng, zlib", "libpng-2.0, Zlib"},
    {"CUPS", "Apache-2.0"},
    {"fontconfig, FreeType, HarfBuzz", "MIT, FTL"},
    {QT_TRANSLATE_NOOP("About", "Noto Sans/Serif CJK JP (フォント)"), "SIL OFL 1.1"},
    {QT_TRANSLATE_NOOP("About", "IPA フォント"), "IPA Font License 1.0"},
    {QT_TRANSLATE_NOOP("About", "Liberation フォント"), "SIL OFL 1.1"},
};

QString LicenceText() {
    QString text =
        QCoreApplication::translate(
            "About",
            "<p>%1<br>MIT "
            "ライセンスで配布しています。</p><p>次のソフトウェアを使っています:</p><table>")
            .arg(QStringLiteral(TAVU_COPYRIGHT).toHtmlEscaped());
    for (const ThirdParty& t : kThirdParties)
        text += QStringLiteral("<tr><td>%1</td><td>&nbsp;&nbsp;%2</td></tr>")
                    .arg(QCoreApplication::translate("About", t.name).toHtmlEscaped(),
                         QString::fromUtf8(t.licence).toHtmlEscaped());
    return text + QStringLiteral("</table>");
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("About", "バージョン情報 (tavu's Calendar)"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/tavucal.svg")).pixmap(32, 32));
    auto* text = new QLabel(QString::fromUtf8(kVersionText), this);
    text->setObjectName(QStringLiteral("versionText"));
    auto* licence = new QLabel(LicenceText(), this);
    licence->setObjectName(QStringLiteral("licenceText"));
    licence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->addWidget(text);
    texts->addWidget(licence);
    row->addLayout(texts, 1);
    row->addWidget(buttons, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    setFixedSize(sizeHint());
}

// The template gallery: previews drawn by the page painter, one list item per design.
#include "app/template_gallery.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>
#include <memory>
#include <span>

#include "document/calendar_storage.h"
#include "document/calendar_templates.h"
#include "document/printer_device.h"
#include "document/tavu_calendar_doc.h"
#include "render/page_renderer.h"

namespace {

constexpr int kPreviewHeight = 220; // pixels

// The built-in designs' titles as the core names them, listed here for the translation.
[[maybe_unused]] const char* const kTemplateTitles[] = {
    QT_TRANSLATE_NOOP("TemplateGallery", "クラシック"),
    QT_TRANSLATE_NOOP("TemplateGallery", "モダン (縦 3×4、祝日一覧)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "横長 4×3"),
    QT_TRANSLATE_NOOP("TemplateGallery", "月めくり (1×1、12ページ)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "年度 (4月始まり、和暦)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "学校年度 (4月始まり、日曜始まり)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "卓上 (横、2か月ずつ 6ページ)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "大きな文字 (月めくり)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "書き込み (横、月めくり)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "六曜入り 月めくり"),
    QT_TRANSLATE_NOOP("TemplateGallery", "和風 (明朝、和暦)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "写真カレンダー (月めくり、表紙付き)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "写真入り 一年一枚"),
};
// ... and their descriptions.
[[maybe_unused]] const char* const kTemplateDescriptions[] = {
    QT_TRANSLATE_NOOP("TemplateGallery",
                      "古いプログラムの色と大きさのままの一年一枚。新しいカレンダーはこれで始まりま"
                      "す。小さな文字と淡い色があり、見やすさの基準の対象外です。"),
    QT_TRANSLATE_NOOP("TemplateGallery",
                      "一年を一枚に。淡い帯の 3×4 で、祝日の名前を下の一覧に。冷蔵庫や机の前に。"),
    QT_TRANSLATE_NOOP(
        "TemplateGallery",
        "一年を横長の一枚に。ほぼ正方形の日付の升と、横に祝日の一覧。壁や机の奥の棚に。"),
    QT_TRANSLATE_NOOP("TemplateGallery",
                      "ひと月一枚の十二枚。大きな日付の升に予定を書き込めます。壁掛けの定番。"),
    QT_TRANSLATE_NOOP("TemplateGallery",
                      "4月から3月までの会計年度を一枚に、和暦の年度で。事務所の予定表に。"),
    QT_TRANSLATE_NOOP("TemplateGallery", "4月から翌年3月までの学校の一年を一枚に。週は日曜から。学"
                                         "校の休みを休日に入れると一覧にも載ります。"),
    QT_TRANSLATE_NOOP("TemplateGallery",
                      "机に立てる卓上カレンダー。2か月ずつ六枚で、祝日は各ページの下に。180 × 150 "
                      "mm ほどの横長の紙向けで、紙に合わせて伸縮します。"),
    QT_TRANSLATE_NOOP("TemplateGallery", "ひと月一枚の十二枚を、太く大きな数字と強い明暗で。離れた"
                                         "所からも、目の疲れた方にも読みやすく。"),
    QT_TRANSLATE_NOOP(
        "TemplateGallery",
        "ひと月一枚の横長十二枚。日付は升の上に小さく、残りは書き込みに。家族の予定や当番表に。"),
    QT_TRANSLATE_NOOP("TemplateGallery", "ひと月一枚の十二枚。日付の下に六曜、節気、雑節を入れ、升"
                                         "には書き込む余白を。家庭や店先の壁掛けに。"),
    QT_TRANSLATE_NOOP("TemplateGallery",
                      "明朝の文字で、年は和暦の漢数字、月も漢数字で。贈り物や和室に。"),
    QT_TRANSLATE_NOOP("TemplateGallery",
                      "ひと月一枚の十二枚に、それぞれの月の写真を上半分に。写真の表紙が付きます。"
                      "家族の写真で作る贈り物に。写真はフォルダーから名前の順に月へ入ります。"),
    QT_TRANSLATE_NOOP("TemplateGallery",
                      "一年を一枚に、上に横長の写真を一枚。お店や家族の一年の写真を飾る壁掛けに。"),
};

QString InstalledTemplateFolder() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../share/tavucal/templates"));
}

// The page of the template as a new calendar of this year would show it, on A4 paper turned as
// the template says.
QImage Preview(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    std::string error;
    if (!NewCalendarFromTemplate(
            doc,
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                     static_cast<size_t>(bytes.size())),
            error))
        return {};
    const PageSize paper = doc.GetPaperSize();
    if (paper.cx <= 0 || paper.cy <= 0)
        return {};
    const double scale = static_cast<double>(kPreviewHeight) / std::max(paper.cx, paper.cy);
    QImage image(static_cast<int>(paper.cx * scale) + 1, static_cast<int>(paper.cy * scale) + 1,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    painter.scale(scale, scale);
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    renderer.Draw(painter, {0, 0, paper.cx, paper.cy}, true);
    painter.restore();
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return image;
}

} // namespace

QStringList TemplatePaths() {
    QStringList paths;
    QStringList names;
    for (const CalendarTemplate& t : BuiltInTemplates()) {
        const QString name = QString::fromStdString(t.fileName);
        paths << QStringLiteral(":/templates/") + name;
        names << name;
    }
    const QDir installed(InstalledTemplateFolder());
    for (const QFileInfo& info :
         installed.entryInfoList({QStringLiteral("*.cln")}, QDir::Files, QDir::Name))
        if (!names.contains(info.fileName()))
            paths << info.absoluteFilePath();
    return paths;
}

CTemplateGallery::CTemplateGallery(const QStringList& paths, QWidget* parent)
    : QDialog(parent), paths_(paths) {
    setWindowTitle(QCoreApplication::translate("TemplateGallery", "テンプレートから新規作成"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QCoreApplication::translate("TemplateGallery", "デザイン(&D):"), this);
    list_ = new QListWidget(this);
    label->setBuddy(list_);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(kPreviewHeight, kPreviewHeight));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setSpacing(8);
    list_->setWordWrap(true);
    for (const QString& path : paths_) {
        const QString title = QCoreApplication::translate(
            "TemplateGallery", TemplateTitle(QFileInfo(path).fileName().toStdString()).c_str());
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(Preview(path))), title, list_);
        const std::string description =
            TemplateDescription(QFileInfo(path).fileName().toStdString());
        item->setToolTip(description.empty()
                             ? title
                             : QCoreApplication::translate("TemplateGallery", description.c_str()));
        item->setSizeHint(QSize(kPreviewHeight + 24, kPreviewHeight + 48));
    }
    // What the chosen design is for, under the previews.
    description_ = new QLabel(this);
    description_->setWordWrap(true);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        description_->setText(item ? item->toolTip() : QString());
    });
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("TemplateGallery", "作成"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("TemplateGallery", "キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(description_);
    layout->addWidget(buttons);
    resize(3 * (kPreviewHeight + 48) + 60, 2 * (kPreviewHeight + 64) + 80); // three across
}

QString CTemplateGallery::SelectedPath() const {
    const int row = list_->currentRow();
    return row >= 0 && row < paths_.size() ? paths_[row] : QString();
}

QString RunTemplateGallery(QWidget* parent) {
    CTemplateGallery gallery(TemplatePaths(), parent);
    return gallery.exec() == QDialog::Accepted ? gallery.SelectedPath() : QString();
}

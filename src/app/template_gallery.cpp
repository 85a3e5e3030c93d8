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
    QT_TRANSLATE_NOOP("TemplateGallery", "横長 6×2"),
    QT_TRANSLATE_NOOP("TemplateGallery", "月めくり (1×1、12ページ)"),
    QT_TRANSLATE_NOOP("TemplateGallery", "年度 (4月始まり、和暦)"),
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
        item->setToolTip(title);
        item->setSizeHint(QSize(kPreviewHeight + 24, kPreviewHeight + 48));
    }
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

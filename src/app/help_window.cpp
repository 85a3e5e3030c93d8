// The user manual window.
#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("tavu's Calendar ヘルプ"));
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(false);
    // The manual in the language the window speaks (the texts' own, Japanese, unless English).
    browser_->setSource(QUrl(QLocale().language() == QLocale::English
                                 ? QStringLiteral("qrc:/help/manual_en.html")
                                 : QStringLiteral("qrc:/help/manual.html")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(640, 720);
}

// "テンプレートから新規作成...": the gallery of designs a new calendar can start from, each shown
// by a preview of its page drawn at the current year.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;

// The templates the gallery offers: the built-in ones (from the program's resources) in their
// order, then any other calendar file in the installed templates folder.
QStringList TemplatePaths();

class QLabel;

class CTemplateGallery : public QDialog {
    Q_OBJECT
public:
    explicit CTemplateGallery(const QStringList& paths, QWidget* parent = nullptr);

    // The chosen template's path; empty when none is selected.
    QString SelectedPath() const;
    QListWidget* List() const { return list_; }
    // What the selected design is for.
    QLabel* Description() const { return description_; }

private:
    QStringList paths_;
    QListWidget* list_;
    QLabel* description_ = nullptr;
};

// Runs the gallery: the chosen template's path, or empty when cancelled.
QString RunTemplateGallery(QWidget* parent);

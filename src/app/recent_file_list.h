// The list of the ten most recently used calendars, kept in the profile and shown in a menu.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

class CRecentFileList : public QObject {
    Q_OBJECT
public:
    explicit CRecentFileList(QObject* parent = nullptr);

    const QStringList& Files() const { return files_; }
    // Puts `path` first (absolute, once) and saves the list.
    void Add(const QString& path);
    void Remove(const QString& path);

    // Shows the list in `menu` in place of `placeHolder`, which stays, disabled, while the list
    // is empty.
    void AttachMenu(QMenu* menu, QAction* placeHolder);

signals:
    void openRequested(const QString& path);

private:
    void Load();
    void Save() const;
    void UpdateMenu();

    QStringList files_;
    QMenu* menu_ = nullptr;
    QAction* placeHolder_ = nullptr;
    QList<QAction*> entries_;
};

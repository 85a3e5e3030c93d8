// The about box: the program's icon, name and version.
#pragma once

#include <QDialog>

// The version as the about box and --version show it.
extern const char* const kVersionText;

class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};

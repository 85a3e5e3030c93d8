// One further picture of the page: its file, where it lies (in the picture band beside the
// band's picture, or by millimetres from the paper's top left), how it fills its box, and on
// which page it is drawn.
#pragma once

#include <QDialog>

#include "document/picture_settings.h"
#include "settings/picture_field.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class CNumberEdit;

class CPictureElementDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPictureElementDialog(const PictureElement& element, QWidget* parent = nullptr);

    // The element as OK took it over.
    const PictureElement& Element() const { return element_; }

    // OK: every field is judged first; a refused one is named in the dialog, which stays open.
    void accept() override;

    QLineEdit* PathEdit() const { return path_; }
    QButtonGroup* PlaceGroup() const { return place_; }
    CNumberEdit* LeftEdit() const { return lengths_[0]; }
    CNumberEdit* TopEdit() const { return lengths_[1]; }
    CNumberEdit* WidthEdit() const { return lengths_[2]; }
    CNumberEdit* HeightEdit() const { return lengths_[3]; }
    QComboBox* FitList() const { return framing_.fit; }
    CNumberEdit* FocusXEdit() const { return framing_.focusX; }
    CNumberEdit* FocusYEdit() const { return framing_.focusY; }
    // 0: every page; N: page N.
    QSpinBox* PageBox() const { return page_; }
    QLabel* ErrorLabel() const { return error_; }

private:
    void ShowPlace(int place);

    PictureElement element_;
    QLineEdit* path_ = nullptr;
    QButtonGroup* place_ = nullptr;
    CNumberEdit* lengths_[4] = {};
    FramingRows framing_{};
    QSpinBox* page_ = nullptr;
    QLabel* error_ = nullptr;
};

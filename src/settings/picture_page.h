// The page of the pictures: the picture band (its side, height and gap) with its picture and
// framing, a picture per page (from files or a folder in name order), further pictures in the
// band or anywhere, the cover page, the name block's logo, and whether the file embeds them.
#pragma once

#include "document/calendar_settings.h"
#include "settings/picture_field.h"
#include "settings/settings_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class CNumberEdit;

class CPicturePage : public CSettingsPage {
    Q_OBJECT
public:
    explicit CPicturePage(QWidget* parent = nullptr);

    // The pictures are edited in place in `settings.pictures` (the sheet's copy); until Bind, in
    // settings of the page's own.
    void Bind(CalendarSettings& settings) { p_ = &settings.pictures; }

    ExchangeResult SaveControls() override;

    QButtonGroup* BandSideGroup() const { return bandSide_; }
    CNumberEdit* BandHeightEdit() const { return bandHeight_; }
    CNumberEdit* BandGapEdit() const { return bandGap_; }
    QLineEdit* BandPictureEdit() const { return bandPicture_; }
    QPushButton* BandBrowseButton() const { return bandBrowse_; }
    QComboBox* BandFitList() const { return framing_.fit; }
    CNumberEdit* FocusXEdit() const { return framing_.focusX; }
    CNumberEdit* FocusYEdit() const { return framing_.focusY; }
    QListWidget* PagePictureList() const { return pageList_; }
    QPushButton* AddPagePicturesButton() const { return addPages_; }
    QPushButton* FolderButton() const { return folder_; }
    QPushButton* RemovePagePictureButton() const { return removePage_; }
    // Why the last folder chosen gave no pictures; hidden otherwise.
    QLabel* PagesNote() const { return pagesNote_; }
    QListWidget* ElementList() const { return elementList_; }
    QPushButton* AddElementButton() const { return addElement_; }
    QPushButton* EditElementButton() const { return editElement_; }
    QPushButton* RemoveElementButton() const { return removeElement_; }
    QCheckBox* CoverCheck() const { return cover_; }
    QLineEdit* CoverPictureEdit() const { return coverPicture_; }
    QLineEdit* CoverTitleEdit() const { return coverTitle_; }
    QLineEdit* LogoEdit() const { return logo_; }
    QCheckBox* EmbedCheck() const { return embed_; }

protected:
    void LoadControls() override;

private:
    void FillPageList();
    void FillElementList();
    void AddPagePictures();
    void PagePicturesFromFolder();
    void EditElement(int row); // -1: a new one
    // A picture chosen for a calendar without a picture band: the height field offers the
    // design's band, so that the picture shows.
    void GiveBandRoom();

    PictureSettings own_;
    PictureSettings* p_ = &own_;
    QButtonGroup* bandSide_ = nullptr;
    CNumberEdit *bandHeight_ = nullptr, *bandGap_ = nullptr;
    QLineEdit* bandPicture_ = nullptr;
    QPushButton* bandBrowse_ = nullptr;
    FramingRows framing_{};
    QListWidget* pageList_ = nullptr;
    QLabel* pagesNote_ = nullptr;
    QPushButton *addPages_ = nullptr, *folder_ = nullptr, *removePage_ = nullptr;
    QListWidget* elementList_ = nullptr;
    QPushButton *addElement_ = nullptr, *editElement_ = nullptr, *removeElement_ = nullptr;
    QCheckBox* cover_ = nullptr;
    QLineEdit *coverPicture_ = nullptr, *coverTitle_ = nullptr, *logo_ = nullptr;
    QCheckBox* embed_ = nullptr;
};

// The page of the date numbers: no band height and no format; and what large day cells carry.
#pragma once

#include "settings/text_element_page.h"

class QCheckBox;

class CDayPage : public CTextElementPage {
    Q_OBJECT
public:
    explicit CDayPage(QWidget* parent = nullptr);

    // The day cell's switches, edited in place in the sheet's settings; until bound, the page's
    // own values.
    struct CellFields {
        int32_t* texts;
        int32_t* rules;
        int32_t* holidayColor;
        int32_t* neighbours;
        int32_t* shared;
        int32_t* weeks;
        int32_t* months;
    };
    void BindCell(const CellFields& fields) { cell_ = fields; }

    ExchangeResult SaveControls() override;

    QCheckBox* CellTextsCheck() const { return textsCheck_; }
    QCheckBox* RulesCheck() const { return rulesCheck_; }
    QCheckBox* HolidayColorCheck() const { return holidayColorCheck_; }
    QCheckBox* NeighboursCheck() const { return neighboursCheck_; }
    QCheckBox* SharedCheck() const { return sharedCheck_; }
    QCheckBox* WeeksCheck() const { return weeksCheck_; }
    QCheckBox* MonthsCheck() const { return monthsCheck_; }

protected:
    void LoadControls() override;

private:
    int32_t ownTexts_ = 0, ownRules_ = 0, ownHolidayColor_ = 0, ownNeighbours_ = 0;
    int32_t ownShared_ = 0, ownWeeks_ = 0, ownMonths_ = 0;
    CellFields cell_{&ownTexts_,  &ownRules_, &ownHolidayColor_, &ownNeighbours_,
                     &ownShared_, &ownWeeks_, &ownMonths_};
    QCheckBox* textsCheck_;
    QCheckBox* rulesCheck_;
    QCheckBox* holidayColorCheck_;
    QCheckBox* neighboursCheck_;
    QCheckBox* sharedCheck_;
    QCheckBox* weeksCheck_;
    QCheckBox* monthsCheck_;
};

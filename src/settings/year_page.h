// The page of the year title: its band, format and the month the calendar begins with.
#pragma once

#include "settings/text_element_page.h"

class CYearPage : public CTextElementPage {
    Q_OBJECT
public:
    explicit CYearPage(QWidget* parent = nullptr);
};

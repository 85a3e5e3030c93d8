// The page of the weekday header: its band, format and the weekday each week begins with.
#pragma once

#include "settings/text_element_page.h"

class CWeekPage : public CTextElementPage {
    Q_OBJECT
public:
    explicit CWeekPage(QWidget* parent = nullptr);
};

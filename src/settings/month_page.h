// The page of the month titles.
#pragma once

#include "settings/text_element_page.h"

class CMonthPage : public CTextElementPage {
    Q_OBJECT
public:
    explicit CMonthPage(QWidget* parent = nullptr);
};

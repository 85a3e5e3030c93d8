// The page of the date numbers: no band height and no format.
#pragma once

#include "settings/text_element_page.h"

class CDayPage : public CTextElementPage {
    Q_OBJECT
public:
    explicit CDayPage(QWidget* parent = nullptr);
};

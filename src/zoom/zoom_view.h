// The zoom view: the zoomable scroll area with the arrow pointer over its page.
#pragma once

#include "zoom/zoom_base.h"

class CZoomView : public CZoomBase {
    Q_OBJECT
public:
    explicit CZoomView(QWidget* parent = nullptr);
    ~CZoomView() override;
};

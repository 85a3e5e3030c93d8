// The one page of a PDF drawn over every page of another, without either being drawn again: a
// batch writes the page laid out once and each row's few lines over it, so that Qt's writer
// embeds the page's fonts once and only the row's own fonts for each row.
#pragma once

#include <QByteArray>
#include <string>

#include "render/pdf_update.h"

// `base` (its pages as Qt's writer makes them) with the one page of `overlay` drawn over each of
// its pages, in `out`: the base's objects unchanged and an incremental update holding the
// overlay's page as one form with its own resources (so that no name of either page can clash),
// its objects numbered after the base's. False with `error` when `base` has no pages or
// `overlay` is not a one-page PDF this reader takes.
bool OverlaidPdf(const CPdfObjects& base, const QByteArray& overlay, QByteArray& out,
                 std::string& error);

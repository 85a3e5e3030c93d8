#include "render/picture_check.h"

#include <QImageReader>

#include "page/page_geometry.h"
#include "page/page_painter.h"
#include "page/picture_fit.h"
#include "page/recording_canvas.h"

namespace {

// The picture's size after its EXIF turn, or an error.
QSize SizeOf(const PictureRef& ref, std::string& error) {
    CPictureReader picture(ref);
    if (!picture.Missing().empty()) {
        error = picture.Missing();
        return {};
    }
    QImageReader& reader = picture.Reader();
    QSize size = reader.size();
    if (!size.isValid() || !reader.canRead()) {
        error = picture.Unreadable();
        return {};
    }
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}

} // namespace

std::vector<PictureUse> CheckPictures(const CTavuCalendarDoc& doc) {
    std::vector<PictureUse> uses;
    CPagePainter painter(doc);
    const PageSize page = doc.GetPaperSize();
    for (int sheet = 0; sheet < SheetCountOf(doc.Settings()); ++sheet) {
        painter.SetSheetIndex(sheet);
        RecordingCanvas canvas({0, 0, page.cx, page.cy}, true);
        painter.paintPage(canvas);
        for (const RecordingCanvas::Picture& p : canvas.pictures) {
            // The recording keeps no bytes: the settings' source is found again by its ref.
            PictureRef ref = p.ref;
            for (const PictureSource* s : AllPictureSources(doc.Settings().pictures))
                if (s->embedded.size() == p.embeddedSize && s->absolutePath == ref.path &&
                    s->DisplayName() == ref.name)
                    ref.bytes = s->embedded;
            std::string error;
            const QSize size = SizeOf(ref, error);
            PictureUse use{ref.name, ref.path, sheet + 1, 0, error};
            if (error.empty())
                use.ppi =
                    EffectivePpi(FitPicture(size.width(), size.height(), p.box, p.fit, p.focus));
            uses.push_back(std::move(use));
        }
    }
    return uses;
}

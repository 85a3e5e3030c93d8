#include "settings/page_rows.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "document/calendar_settings.h"
#include "render/qt_color.h"
#include "settings/color_swatch.h"
#include "settings/font_field.h"
#include "settings/ime_edit.h"
#include "settings/settings_page.h"
#include "settings/settings_ui.h"

FontRow AddFontRow(QBoxLayout* layout, CSettingsPage* page, FontOf font) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QCoreApplication::translate("Settings", "フォント"), page));
    auto* field = new QLineEdit(page);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    row->addWidget(field, 1);
    auto* button = new QPushButton(QCoreApplication::translate("Settings", "選択(&F)..."), page);
    row->addWidget(button);
    layout->addLayout(row);
    QObject::connect(button, &QPushButton::clicked, page, [page, field, font = std::move(font)] {
        if (ChooseElementFont(page, font()))
            UpdateFontText(field, font());
    });
    return {field, button};
}

ColorRow AddColorRow(QBoxLayout* layout, CSettingsPage* page, const QString& name,
                     const QString& buttonText, ColorOf color) {
    auto* row = new QHBoxLayout;
    auto* swatch = new CColorSwatch(name, page);
    auto* button = new QPushButton(buttonText, page);
    row->addWidget(swatch);
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
    QObject::connect(button, &QPushButton::clicked, page, [page, swatch, color = std::move(color)] {
        const std::optional<QColor> chosen = SettingsUi().ChooseColor(page, ToQColor(color()));
        if (!chosen)
            return;
        color() = ToColorRef(*chosen);
        swatch->SetColor(color());
        page->SetModified();
    });
    return {swatch, button};
}

ElementRows AddElementRows(QBoxLayout* layout, CSettingsPage* page, const QString& drawText,
                           FontOf font) {
    ElementRows rows{};
    rows.draw = new QCheckBox(drawText, page);
    layout->addWidget(rows.draw);
    rows.font = AddFontRow(layout, page, std::move(font));
    rows.border =
        new QCheckBox(QCoreApplication::translate("Settings", "境界線を描画する(&B)"), page);
    rows.fill =
        new QCheckBox(QCoreApplication::translate("Settings", "背景色で塗りつぶす(&L)"), page);
    layout->addWidget(rows.border);
    layout->addWidget(rows.fill);
    return rows;
}

QButtonGroup* AddPositionBox(QBoxLayout* layout, QWidget* owner) {
    auto* box = new QGroupBox(QCoreApplication::translate("Settings", "描画位置(&P)"), owner);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(owner);
    static const char* const kPositions[kTextPositionCount] = {
        QT_TRANSLATE_NOOP("Settings", "左上"), QT_TRANSLATE_NOOP("Settings", "上端"),
        QT_TRANSLATE_NOOP("Settings", "右上"), QT_TRANSLATE_NOOP("Settings", "左端"),
        QT_TRANSLATE_NOOP("Settings", "中央"), QT_TRANSLATE_NOOP("Settings", "右端"),
        QT_TRANSLATE_NOOP("Settings", "左下"), QT_TRANSLATE_NOOP("Settings", "下端"),
        QT_TRANSLATE_NOOP("Settings", "右下")};
    for (int i = 0; i < kTextPositionCount; ++i) {
        auto* radio = new QRadioButton(QCoreApplication::translate("Settings", kPositions[i]), box);
        group->addButton(radio, i);
        grid->addWidget(radio, i / 3, i % 3);
    }
    layout->addWidget(box);
    return group;
}

CNumberEdit* AddDecimalRow(QGridLayout* grid, int row, const QString& label, bool mm,
                           QWidget* owner) {
    auto* text = new QLabel(label, owner);
    auto* edit = new CNumberEdit(owner);
    text->setBuddy(edit);
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1);
    if (mm)
        grid->addWidget(new QLabel(QStringLiteral("mm"), owner), row, 2);
    return edit;
}

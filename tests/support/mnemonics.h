// Finds the keyboard mnemonics (Alt + a letter) that more than one control of a window offers at
// the same time; such a letter triggers none of them.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace mnemonics_detail {

inline void Add(QMap<int, QStringList>& byKey, const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty())
        byKey[key[0].toCombined()] << text;
}

inline QStringList Clashes(const QMap<int, QStringList>& byKey) {
    QStringList out;
    for (const QStringList& texts : byKey)
        if (texts.size() > 1)
            out << texts.join(QStringLiteral(" / "));
    return out;
}

} // namespace mnemonics_detail

// The clashes among the controls of `root` that are visible now: buttons, group boxes, labels
// with a buddy and tabs. Each clash lists its texts, "追加(&A)... / 適用(&A)".
inline QStringList MnemonicClashes(QWidget* root) {
    QMap<int, QStringList> byKey;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            mnemonics_detail::Add(byKey, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            mnemonics_detail::Add(byKey, group->title());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            mnemonics_detail::Add(byKey, label->text());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                mnemonics_detail::Add(byKey, tabs->tabText(i));
    }
    return mnemonics_detail::Clashes(byKey);
}

// The clashes in a menu bar (among its menus) and in each of its menus and submenus.
inline QStringList MenuMnemonicClashes(const QList<QAction*>& actions) {
    QMap<int, QStringList> byKey;
    QStringList out;
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        mnemonics_detail::Add(byKey, a->text());
        if (QMenu* sub = a->menu())
            out << MenuMnemonicClashes(sub->actions());
    }
    return out << mnemonics_detail::Clashes(byKey);
}

// The texts, keys and pictures of every command, and the order of the menus and toolbars.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

struct CommandInfo {
    int id;
    const char* menuText; // with its "&" mnemonic; menus show the shortcut in Qt's native text
    const char* prompt;   // status-bar prompt, then after a line break the tooltip
    const char* keys;     // accelerators, ";" between several; empty for none
    const char* icon;     // toolbar picture in the resources, or empty
};

const std::vector<CommandInfo>& CommandTable();
const CommandInfo* FindCommandInfo(int id);

// The texts as shown, translated into the language the window speaks.
QString MenuTextOf(const CommandInfo& info);
QString StatusTipOf(const CommandInfo& info); // the prompt's first line
QString ToolTipOf(const CommandInfo& info);   // the prompt's second line
QList<QKeySequence> ShortcutsOf(const CommandInfo& info);

// Menu and toolbar layouts: command ids, 0 for a separator. kZoomSubmenu marks where the view
// menu holds the "表示倍率(&Z)" submenu, kRecentFiles where the file menu lists recent files.
inline constexpr int kZoomSubmenu = -1;
inline constexpr int kRecentFiles = -2;

struct MenuLayout {
    const char* title;
    std::vector<int> items;
};
const std::vector<MenuLayout>& MainMenuLayout();
const std::vector<int>& ZoomMenuLayout();
extern const char* const kZoomMenuTitle;
QString MenuTitleOf(const MenuLayout& menu);
QString ZoomMenuTitle();
const std::vector<int>& FileToolBarLayout();
const std::vector<int>& CalendarToolBarLayout();
// Commands with a key but no menu item (help, panes).
const std::vector<int>& HiddenCommands();

// Every command of the main window in one place: its QAction (texts, keys and picture from the
// command table), what it runs and how its menu item and button are enabled, checked and named.
// The main window only places the actions. The calendar's own commands are defined here; the file
// commands, the window's bars and the application's dialogs add theirs with Add.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class CEditHistory;
class CTavuCalendarDoc;
class CTavuCalendarView;
class IUserPrompts;
class QAction;
class QPrinter;
class QUndoStack;
class QWidget;

// What an update rule says of a command: enabled, and optionally its check mark and texts.
struct CCmdUI {
    bool enabled = true;
    std::optional<bool> checked;
    std::optional<QString> text;
    std::optional<QString> statusTip;
    std::optional<QString> toolTip;
};

class CCommandHandler : public QObject {
    Q_OBJECT
public:
    using Run = std::function<void()>;
    using Update = std::function<void(CCmdUI&)>;

    // Creates the action of every command in the command table, disabled until a command is
    // added for it. Undo and redo are `undoStack`'s own actions (QUndoStack::createUndoAction),
    // enabled and named by it with the step ("&Undo: Orientation"); without a stack they stay
    // disabled.
    explicit CCommandHandler(QUndoStack* undoStack = nullptr, QObject* parent = nullptr);
    ~CCommandHandler() override;

    const QHash<int, QAction*>& Actions() const { return actions_; }
    QAction* Action(int id) const { return actions_.value(id); }

    // `id` runs `run` when triggered while its update rule enables it; without a rule it is
    // always enabled. A second Add for an id replaces the first.
    void Add(int id, Run run, Update update = {});
    // The update rule's answer; disabled for a command nothing was added for.
    CCmdUI QueryCommand(int id) const;
    // Carries out `id` when it is enabled; false otherwise. Every state is brought up to date
    // after it ran.
    bool onCommand(int id);
    // Enabled, checked and texts of every added command's action from its rule.
    void UpdateCommandUI();

    // The calendar's commands: zoom, navigation, the screen switches, orientation, printing and
    // preview (on `printer`, the application's Qt printer; null: nothing to print on), undo,
    // redo and copy. Messages go to `prompts` over `window`.
    struct CalendarParts {
        CTavuCalendarDoc& doc;
        CTavuCalendarView& view;
        CEditHistory& history;
        IUserPrompts& prompts;
        QWidget* window = nullptr;
        QPrinter* printer = nullptr;
        // Run before printing and the preview: the refresh of the calendar's sources.
        std::function<void()> beforeOutput = {};
    };
    void AddCalendarCommands(const CalendarParts& parts);

signals:
    // A command ran (its state and others' may have changed).
    void commandRun(int id);

private:
    struct Command {
        Run run;
        Update update;
    };
    QHash<int, QAction*> actions_;
    QHash<int, Command> commands_;
};

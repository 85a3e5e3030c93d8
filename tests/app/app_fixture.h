// A started application with a printer of fixed metrics and scripted answers to its questions.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "app/calendar_app.h"
#include "app/main_frame.h"
#include "app/profile.h"
#include "document/printer_device.h"
#include "document/tavu_calendar_doc.h"
#include "support/answer_modal.h"
#include "support/doc_content.h"
#include "text/local_time.h"
#include "view/tavu_calendar_view.h"
#include "view/user_prompts.h"

class ScriptedPrompts : public IUserPrompts {
public:
    std::deque<SaveChoice> saveAnswers;
    std::deque<QString> fileAnswers; // for open and save dialogs alike
    QString filterAnswer;            // the file type chosen in a save dialog, when set
    QStringList questions;           // titles asked about
    QStringList errors;

    SaveChoice AskSaveChanges(QWidget*, const QString& title) override {
        questions.append(title);
        if (saveAnswers.empty())
            return SaveChoice::Cancel;
        SaveChoice c = saveAnswers.front();
        saveAnswers.pop_front();
        return c;
    }
    QString GetOpenFileName(QWidget*, const QString&, const QString&) override { return Next(); }
    QStringList saveSuggestions; // the names a save dialog was opened on
    QStringList saveFilters;     // and its file types
    QString GetSaveFileName(QWidget*, const QString&, const QString& suggestion,
                            const QString& filter, QString* selectedFilter) override {
        saveSuggestions.append(suggestion);
        saveFilters.append(filter);
        if (selectedFilter && !filterAnswer.isEmpty())
            *selectedFilter = filterAnswer;
        return Next();
    }
    void ShowError(QWidget*, const QString& message) override { errors.append(message); }
    RecoveryChoice AskRestoreRecovery(QWidget*, const QString& name,
                                      const QDateTime& savedAt) override {
        recoveryQuestions.append(RestoreRecoveryQuestion(name, savedAt));
        if (recoveryAnswers.empty())
            return RecoveryChoice::Later;
        RecoveryChoice c = recoveryAnswers.front();
        recoveryAnswers.pop_front();
        return c;
    }
    std::deque<RecoveryChoice> recoveryAnswers;
    QStringList recoveryQuestions;
    void ShowInformation(QWidget*, const QString& message) override { notes.append(message); }
    bool AskYesNo(QWidget*, const QString& question) override {
        yesNoQuestions.append(question);
        return yesNoAnswer;
    }
    QStringList notes;
    QStringList yesNoQuestions;
    bool yesNoAnswer = false;

private:
    QString Next() {
        if (fileAnswers.empty())
            return {};
        QString f = fileAnswers.front();
        fileAnswers.pop_front();
        return f;
    }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenProfile()->clear();
        Start();
    }
    void Start() {
        app.reset();
        app = std::make_unique<CCalendarApp>(Options(&printer));
        ASSERT_TRUE(app->InitInstance());
        frame()->resize(800, 700);
        frame()->show();
        QCoreApplication::processEvents();
    }
    // The test's printer (null: the Qt one) and prompts, and recovery copies of the test's own,
    // never in the user's data folder.
    CCalendarApp::Options Options(IPrinterDevice* withPrinter) {
        return {withPrinter, &prompts, RecoveryFolder(), recoveryDelayMs};
    }
    CMainFrame* frame() const { return app->MainFrame(); }
    CTavuCalendarView* view() const { return frame()->View(); }
    CTavuCalendarDoc& doc() const { return app->Document(); }
    QAction* action(int id) const { return frame()->Action(id); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString RecoveryFolder() const { return dir.filePath(QStringLiteral("recovery")); }
    // Shows `rows` x `columns` months from (year, startMonth), as navigation would: views
    // repaint and the commands' state follows.
    void SetPage(int year, int startMonth, int rows, int columns) {
        ChangeSettings(doc(), [&](CalendarSettings& s) {
            s.startDate = LocalMidnight(year, 1, 1);
            s.startMonth = startMonth;
            s.rows = rows;
            s.columns = columns;
        });
        frame()->UpdateCommandUI();
    }

    QTemporaryDir dir;
    FixedPrinter printer;
    ScriptedPrompts prompts;
    int recoveryDelayMs = 3000;
    std::unique_ptr<CCalendarApp> app;
};

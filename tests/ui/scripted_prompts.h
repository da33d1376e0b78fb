/*
 * Plays the user's part in window tests without opening a real message box or file dialog. A test
 * fills the queues, lets the window act and then reads the recorded lists; answers are used in the
 * order they were pushed. Questions and file or colour requests are recorded before their queue is
 * looked at, so an unforeseen one can still be read there. Nothing is cleared between calls, so a
 * test that counts from zero again clears the lists itself.
 */
#pragma once
// Dialogs and message boxes answered from a script. Every call is recorded;
// a call the script did not foresee fails the test and gets a cancel.

#include "ui/prompts.h"

#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

namespace dotscope::ui::test {

struct Asked {
    QString caption;
    QString text;
    Buttons buttons = Buttons::ok;
    Answer preferred = Answer::ok;  // the button Enter presses
    bool overShownWindow = false;   // its parent was on the screen
};

class ScriptedPrompts final : public Prompts {
public:
    std::deque<Answer> answers;
    std::deque<QStringList> openAnswers;
    std::deque<QString> saveAnswers;
    // The filter each save dialog is left on; none: the one it starts on.
    std::deque<int> filterAnswers;
    std::deque<std::optional<lcd::ColorValue>> colourAnswers;
    // Each acts on the dialog while it runs (clicks, picks) and ends it.
    std::deque<std::function<void(QDialog&)>> dialogScripts;

    std::vector<Asked> questions;
    std::vector<Asked> notices;
    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    std::vector<lcd::ColorValue> colourInitials;

    Answer question(QWidget* parent, const QString& caption, const QString& text, Buttons buttons,
                    Answer preferred) override {
        // Visibility is taken now, as the window may be closed by the time the test looks; a null
        // parent counts as not shown.
        questions.push_back({caption, text, buttons, preferred, parent && parent->isVisible()});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            // A yes/no box has no cancel button, so no is its way out.
            return buttons == Buttons::yesNo ? Answer::no : Answer::cancel;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void notice(QWidget* parent, const QString& caption, const QString& text) override {
        notices.push_back({caption, text, Buttons::ok, Answer::ok, parent && parent->isVisible()});
    }
    QStringList openFileNames(QWidget*, const FileRequest& request) override {
        openRequests.push_back(request);
        return take(openAnswers, "open dialog");
    }
    QString saveFileName(QWidget*, const FileRequest& request) override {
        saveRequests.push_back(request);
        return take(saveAnswers, "save dialog");
    }
    SaveChoice saveFileChoice(QWidget* parent, const FileRequest& request) override {
        // The name comes through saveFileName, which records the request. A filter answer is
        // optional: an empty queue keeps the request's own index and fails nothing.
        SaveChoice choice{saveFileName(parent, request), request.filterIndex};
        if (!filterAnswers.empty()) {
            choice.filterIndex = filterAnswers.front();
            filterAnswers.pop_front();
        }
        return choice;
    }
    std::optional<lcd::ColorValue> pickColor(QWidget*, lcd::ColorValue initial) override {
        colourInitials.push_back(initial);
        return take(colourAnswers, "colour dialog");
    }
    int runDialog(QDialog& dialog) override {
        if (dialogScripts.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
            dialog.reject();
            return dialog.result();
        }
        // Taken off the queue before it runs, so that a script which leads to another dialog meets
        // the next entry and not itself.
        auto script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        // Shown, not executed: the script works on the dialog directly and has to end it before it
        // returns.
        dialog.show();
        script(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog.reject();
        }
        return dialog.result();
    }

private:
    template <typename T>
    static T take(std::deque<T>& queue, const char* what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return T{};
        }
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};

}  // namespace dotscope::ui::test

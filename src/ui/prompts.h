#pragma once
// Every dialog and message box the main window raises goes through this one
// interface, so tests can answer them from a script instead of a person.

#include "lcd/bitmap.h"

#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

namespace dotscope::ui {

enum class Buttons { ok, okCancel, yesNo };
enum class Answer { ok, cancel, yes, no };

// A name typed without an extension gets the one of what is written, or the
// open dialog's filter would hide the file afterwards.
QString withSuffix(const QString& name, const QString& suffix);

struct FileRequest {
    QString title;
    QString filter;       // "text|patterns|text|patterns", pairs as the open dialog lists them
    QString startDir;     // empty: the dialog's own choice
    QString presetName;   // the name box's first content
    int filterIndex = 0;  // the filter a save dialog starts on, counted from 0
};

// A save dialog's answer: the file, empty when cancelled, and the filter it
// was chosen under, which may say what to write.
struct SaveChoice {
    QString file;
    int filterIndex = 0;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A modal question; a box closed without a button counts as the last
    // button. preferred is the button that Enter presses: the safe answer to a
    // question that destroys something.
    virtual Answer question(QWidget* parent, const QString& caption, const QString& text, Buttons buttons,
                            Answer preferred) = 0;
    // A modal message with an OK button.
    virtual void notice(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Existing files chosen in an open dialog, in the dialog's order; empty when cancelled.
    virtual QStringList openFileNames(QWidget* parent, const FileRequest& request) = 0;
    // The file chosen in a save dialog that asks before overwriting; empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const FileRequest& request) = 0;
    // The same, and the filter chosen; a dialog that cannot tell keeps the one it started on.
    virtual SaveChoice saveFileChoice(QWidget* parent, const FileRequest& request) {
        return {saveFileName(parent, request), request.filterIndex};
    }
    // The system colour picker preset to initial; none when cancelled.
    virtual std::optional<lcd::ColorValue> pickColor(QWidget* parent, lcd::ColorValue initial) = 0;
    // Runs one of our own modal dialogs; returns its result code.
    virtual int runDialog(QDialog& dialog) = 0;
};

// The real dialogs.
class QtPrompts final : public Prompts {
public:
    Answer question(QWidget* parent, const QString& caption, const QString& text, Buttons buttons,
                    Answer preferred) override;
    void notice(QWidget* parent, const QString& caption, const QString& text) override;
    QStringList openFileNames(QWidget* parent, const FileRequest& request) override;
    QString saveFileName(QWidget* parent, const FileRequest& request) override;
    SaveChoice saveFileChoice(QWidget* parent, const FileRequest& request) override;
    std::optional<lcd::ColorValue> pickColor(QWidget* parent, lcd::ColorValue initial) override;
    int runDialog(QDialog& dialog) override;
};

// "a|b|c|d" as Qt's dialogs want it: "a (b);;c (d)", each pattern list with
// spaces between its patterns.
QString qtFilter(const QString& pairs);

}  // namespace dotscope::ui

#pragma once
// The window's words for what went wrong, in the program's language, and the
// captions of its message boxes. Every message box the window shows takes
// its caption from here and its reasons from fileErrorText.

#include "app/dropped_files.h"
#include "app/file_error.h"
#include "app/import/font_import.h"
#include "app/import/font_subset.h"

#include <QList>
#include <QString>

#include <exception>

namespace dotscope::ui {

// Notices and the delete-all question.
inline constexpr char16_t kWarningCaption[] = u"警告!";
// The questions before a text is overwritten.
inline constexpr char16_t kOverwriteCaption[] = u"警告";
// The general error report: a failure that ended a command.
inline constexpr char16_t kErrorReportCaption[] = u"Dotscope";

QString caption(const char16_t* text);

// One sentence naming the file and saying, in Japanese, what went wrong:
// no word of the system's own, which may be English.
QString fileErrorText(const app::FileError& error);
// One line per error, in order.
QString fileErrorLines(const QList<app::FileError>& errors);

// The status bar's words for a batch of fonts that a file stopped: what the
// file is, and that nothing of the batch was added.
QString refusedBatchText(const app::FontBatch& batch);
// The status bar's warning for a Kanji font whose codes look like Unicode,
// named by its file name.
QString unicodeCodesWarning(const QString& file);
// Asked at start-up over a text too large to take in unasked (bytes long).
QString largeStartTextQuestion(const QString& path, qint64 bytes);
// Asked at close when that text was left out and the box has changed since.
QString replaceLeftOutTextQuestion(const QString& path, qint64 bytes);

// Said at start-up of a settings file that could not be read at all, or
// not as it was written (NUL bytes, broken UTF-16). kept: the file the close
// keeps aside as its ".unreadable" copy before writing, empty when none.
QString unreadSettingsText(const app::FileError& error, const QString& kept);
QString partlyReadSettingsText(const QString& file, const QString& kept);

// The status bar at start-up of a window that cannot hear later programs
// (its socket's name or folder taken by something else): they will refuse
// to start rather than hand their files to whatever holds it.
QString runningAloneText(const QString& problem);

// File names given on the command line that are not UTF-8 (shown with \x
// escapes): left out, since they would name other files.
QString notUtf8NamesText(const QStringList& shown);

// A failure no handler foresaw, which ended the command.
QString unexpectedFailureText(const std::exception* failure);

// The main window's notices and status-bar lines.
QString settingsMovedText(const QString& readFrom, const QString& savedTo);
QString settingsNotSavedText(const QList<app::FileError>& errors);
// The fonts, each as the status bar shows it, whose paths the settings file cannot hold.
QString unstorablePathsText(const QStringList& shown);
QString noMoreFramesText();
QString noProblemsText();
QString pictureNotSavedText(const app::FileError& error);
QString framebufferNotSavedText(const app::FileError& error);
// A recent font or text that is gone.
QString recentFontGoneText();
QString recentTextGoneText();
// Asked before a list of count fonts is emptied.
QString deleteAllFontsQuestion(fontx::CodeType list, std::size_t count);
// The program started a second time, and the first does not answer.
QString otherInstanceSilentText(const QString& refusal);

// The font-making dialog: why a font cannot be made of the source (of the
// kind asked for), what was made, and what it is doing.
QString importErrorText(const app::ImportRefusal& refusal, app::ImportKind kind);
QString importSummaryText(const app::ImportResult& result);
QString chooseSourceText();
QString readingSourceText();
QString makingFontText();
QString fontNotSavedText(const app::FileError& error);

// Saving the subset of the Kanji font.
QString noKanjiFontText();
QString notAKanjiFontText(const QString& path);
QString subsetOverSourceText();
QString subsetNotSavedText(const app::FileError& error);
// The status bar's line for a subset saved as fileName.
QString subsetSavedText(const QString& fileName, const app::Subset& subset);

}  // namespace dotscope::ui

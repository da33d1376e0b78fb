// The window's words: Japanese reasons for every way a file can fail, and
// Qt's own dialogs in Japanese too, offering what the commands propose.

#include "window_fixture.h"

#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/translations.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <cerrno>
#include <memory>

namespace dotscope::ui::test {
namespace {

using app::FileAction;
using app::FileFault;

// Checks the sentences built from a failure record, then the texts and file name that real Qt
// dialogs show. The first three tests fill in FileError values by hand, so the paths in them are
// plain strings and the expected words depend on the fields alone. The last two build real widgets
// and need a running QApplication; the message box test skips itself where Qt's Japanese file is
// absent. No state passes from one test to the next.
TEST(WindowWords, EveryFailureOfAFileIsSaidInJapaneseAndNamesTheFile) {
    const QString path = QStringLiteral("/home/user/Fonts/Shinonome.fnt");
    const QString folder = QStringLiteral("/home/user/Settings");
    // Lists the pairs of action and fault by hand, 17 in all, so a new fault is covered only once
    // it gets a row here.
    struct Case {
        FileAction action;
        FileFault fault;
    } cases[] = {
        {FileAction::openFont, FileFault::notFound},      {FileAction::openFont, FileFault::folder},
        {FileAction::openFont, FileFault::notAFile},      {FileAction::openFont, FileFault::unreadable},
        {FileAction::openFont, FileFault::readFailed},    {FileAction::openFont, FileFault::tooLarge},
        {FileAction::read, FileFault::notFound},          {FileAction::read, FileFault::folder},
        {FileAction::read, FileFault::notAFile},          {FileAction::read, FileFault::unreadable},
        {FileAction::read, FileFault::readFailed},        {FileAction::read, FileFault::tooLarge},
        {FileAction::write, FileFault::folder},           {FileAction::write, FileFault::notAFile},
        {FileAction::write, FileFault::folderNotCreated}, {FileAction::write, FileFault::notWritable},
        {FileAction::write, FileFault::writeFailed},
    };
    // Holds the sentences so far. Path, folder, error number and limit are the same in every
    // round, so two sentences can differ only through action and fault, and each pair needs its
    // own wording.
    QStringList said;
    for (const auto& c : cases) {
        // The system's English, as Qt gives it, must not come through.
        const app::FileError error{.action = c.action,
                                   .fault = c.fault,
                                   .path = path,
                                   .errorNumber = EACCES,
                                   .device = QFileDevice::OpenError,
                                   .systemText = QStringLiteral("Permission denied"),
                                   .limit = 64LL * 1024 * 1024,
                                   .folder = folder};
        const QString text = fileErrorText(error);
        const std::string what = text.toStdString();
        EXPECT_TRUE(text.contains(path)) << what;
        EXPECT_TRUE(text.endsWith(QStringLiteral("。"))) << what;
        EXPECT_TRUE(inJapanese(text, {path, folder}));
        // The folder is not part of the path, so finding it shows that the sentence names both.
        if (c.fault == FileFault::folderNotCreated) {
            EXPECT_TRUE(text.contains(folder)) << what;
        }
        if (c.fault == FileFault::tooLarge) {
            EXPECT_TRUE(text.contains(QStringLiteral("64"))) << what;
        }
        EXPECT_FALSE(said.contains(text)) << "said twice: " << what;
        said << text;
    }
}

TEST(WindowWords, TheReasonComesFromTheErrorNumberElseFromQtsKindOfFailure) {
    const QString path = QStringLiteral("/tmp/x.ini");
    // Action, fault and path stay fixed, so any difference between the sentences comes from the
    // number or the device error.
    auto reasonOf = [&](int errorNumber, QFileDevice::FileError device) {
        return fileErrorText({.action = FileAction::write,
                              .fault = FileFault::writeFailed,
                              .path = path,
                              .errorNumber = errorNumber,
                              .device = device});
    };
    // The number wins here: ResourceError has words of its own, seen two lines below, where the
    // number is 0.
    EXPECT_TRUE(reasonOf(ENOSPC, QFileDevice::ResourceError).contains(utf8("ディスクの空きがありません")));
    EXPECT_TRUE(reasonOf(EROFS, QFileDevice::WriteError).contains(utf8("読み取り専用")));
    EXPECT_TRUE(reasonOf(0, QFileDevice::ResourceError).contains(utf8("資源が足りません")));
    // A failed rename is the exception: its words appear although ENOSPC is given too.
    EXPECT_TRUE(reasonOf(ENOSPC, QFileDevice::RenameError).contains(utf8("置き換えられませんでした")));
    // A number without words of its own is shown as digits.
    EXPECT_TRUE(reasonOf(12345, QFileDevice::WriteError).contains(utf8("エラー番号 12345")));
    // Nothing known of why: the sentence alone.
    EXPECT_EQ(reasonOf(0, QFileDevice::NoError), QStringLiteral("\"/tmp/x.ini\" を最後まで書けませんでした。"));
}

TEST(WindowWords, TwoFilesThatFailedAtCloseGiveALineEach) {
    const QList<app::FileError> errors = {
        {.action = FileAction::write, .fault = FileFault::folder, .path = utf8("/a")},
        {.action = FileAction::write, .fault = FileFault::notAFile, .path = utf8("/b")}};
    // A line break after the last sentence would make a third, empty entry and fail the size
    // check, which also guards the indexing below.
    const QStringList lines = fileErrorLines(errors).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(utf8("\"/a\"")));
    EXPECT_TRUE(lines[1].contains(utf8("\"/b\"")));
}

// Qt's message boxes, file dialogs and colour dialog speak the program's
// language once the translation is loaded, whatever the system's locale.
TEST(QtInJapanese, AMessageBoxsButtonsReadInJapanese) {
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
    if (!QFile::exists(qm))
        GTEST_SKIP() << "Qt's Japanese translation (" << qm.toStdString()
                     << ", Debian package qt6-translations-l10n) is not installed";
    // The test owns the translator. Destroying it takes it out of the application again, so later
    // tests do not see Japanese buttons from here.
    const std::unique_ptr<QTranslator> translator(installQtJapanese(*QApplication::instance()));
    ASSERT_NE(translator, nullptr);
    // Built after the translator is installed, so its buttons are named from it. It is never
    // shown; the texts can be read without that.
    QMessageBox box(QMessageBox::Warning, caption(kWarningCaption), utf8("本文"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QStringList texts;
    for (const QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No})
        texts << box.button(b)->text();
    EXPECT_EQ(texts, (QStringList{utf8("キャンセル"), utf8("はい(&Y)"), utf8("いいえ(&N)")}))
        << texts.join(QLatin1Char('|')).toStdString();
}

// The real save dialog offers the name a command proposes, in its folder.
TEST(QtDialogs, TheSaveDialogProposesTheCommandsName) {
    dotscope::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    QString offered;
    // Queued before the call below, because saveFileName blocks until the dialog closes; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&offered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Read before the dialog is rejected; value(0) gives an empty string when nothing is
        // selected.
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    QtPrompts prompts;
    // Rejecting the dialog counts as cancelling, which comes back as an empty name.
    EXPECT_TRUE(
        prompts
            .saveFileName(nullptr, {utf8("サブセットを保存"), utf8("FONTX2 フォント|*.fnt"), folder, utf8("K_SUB.FNT")})
            .isEmpty());
    EXPECT_EQ(offered, QDir(folder).filePath(utf8("K_SUB.FNT")));
}

}  // namespace
}  // namespace dotscope::ui::test

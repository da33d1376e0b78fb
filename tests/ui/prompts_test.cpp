// The real dialogs behind Prompts: what the window asks of them is what
// the user meets.

#include "window_fixture.h"

#include "ui/messages.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

namespace dotscope::ui::test {
namespace {

// The real question box: Enter presses the answer the window prefers, and
// Escape gives the last button.
TEST(QuestionBox, EnterGivesThePreferredAnswerAndEscapeTheLast) {
    struct Case {
        Buttons buttons;
        Answer preferred;
        int key;
        Answer expected;
    } cases[] = {
        {Buttons::okCancel, Answer::ok, Qt::Key_Return, Answer::ok},
        {Buttons::okCancel, Answer::cancel, Qt::Key_Return, Answer::cancel},
        {Buttons::yesNo, Answer::yes, Qt::Key_Return, Answer::yes},
        {Buttons::yesNo, Answer::no, Qt::Key_Return, Answer::no},
        {Buttons::yesNo, Answer::yes, Qt::Key_Escape, Answer::no},
    };
    QtPrompts prompts;
    for (const auto& c : cases) {
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
            QTest::keyClick(box, static_cast<Qt::Key>(c.key));
            pressed = true;
        });
        EXPECT_EQ(prompts.question(nullptr, caption(kWarningCaption), utf8("本文"), c.buttons, c.preferred),
                  c.expected);
        EXPECT_TRUE(pressed);
    }
}

// A save dialog opens in the folder asked for with the name proposed.
TEST(SaveDialog, OpensInTheFolderAskedForWithTheNameProposed) {
    const dotscope::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    QString shown;
    // The dialog looks at the folder before it shows; it is met once it is up.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        shown = dialog->selectedFiles().value(0);
        static_cast<QDialog*>(dialog)->accept();
        // Accepting a folder only opens it; the test must not wait on that.
        if (dialog->isVisible()) dialog->reject();
    });
    poll.start(10);
    const QString chosen = QtPrompts().saveFileName(
        nullptr, {utf8("テキスト保存"), QStringLiteral("*.txt|*.txt"), folder, QStringLiteral("notes.txt")});
    EXPECT_EQ(shown.toStdString(), QString(folder + QStringLiteral("/notes.txt")).toStdString());
    EXPECT_EQ(chosen.toStdString(), shown.toStdString());
}

}  // namespace
}  // namespace dotscope::ui::test

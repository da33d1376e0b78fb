/*
 * Runs Qt's modal dialogs and turns their results into the program's own types. Apart from
 * runDialog, which is handed its dialog, the calls build theirs on the stack, run it with exec()
 * and read the result before it is destroyed, so nothing carries over to the next call. File
 * requests have their filters rewritten by qtFilter on the way in; a cancelled dialog gives an
 * empty result.
 */
#include "prompts.h"

#include "qt_colour.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace dotscope::ui {

// The suffix comes without its dot: "K_SUB" with "FNT" gives "K_SUB.FNT", while "K_SUB.TXT" stays
// as it is.
QString withSuffix(const QString& name, const QString& suffix) {
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + suffix : name;
}

namespace {

// The program's messages break their lines with CR LF; a label wants LF.
QString shown(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QMessageBox::StandardButton buttonOf(Answer answer) {
    switch (answer) {
    case Answer::ok:
        return QMessageBox::Ok;
    case Answer::cancel:
        return QMessageBox::Cancel;
    case Answer::yes:
        return QMessageBox::Yes;
    case Answer::no:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

}  // namespace

Answer QtPrompts::question(QWidget* parent, const QString& caption, const QString& text, Buttons buttons,
                           Answer preferred) {
    QMessageBox box(QMessageBox::Warning, caption, shown(text), QMessageBox::NoButton, parent);
    switch (buttons) {
    case Buttons::ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::okCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::yesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    // The default must be one of the box's buttons, so this follows the switch that adds them.
    box.setDefaultButton(buttonOf(preferred));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::ok;
    case QMessageBox::Yes:
        return Answer::yes;
    case QMessageBox::No:
        return Answer::no;
    default:
        // Cancel lands here, as does any result not listed above, so an unexpected one declines.
        return buttons == Buttons::yesNo ? Answer::no : Answer::cancel;
    }
}

void QtPrompts::notice(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, shown(text), QMessageBox::Ok, parent);
    box.exec();
}

QStringList QtPrompts::openFileNames(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.title, request.startDir, qtFilter(request.filter));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.presetName.isEmpty()) dialog.selectFile(request.presetName);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString QtPrompts::saveFileName(QWidget* parent, const FileRequest& request) {
    // The base class builds saveFileChoice on saveFileName; here it is the reverse, so both must
    // stay overridden or they would call each other without end.
    return saveFileChoice(parent, request).file;
}

SaveChoice QtPrompts::saveFileChoice(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.title, request.startDir, qtFilter(request.filter));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = dialog.nameFilters();
    // Index 0 is where the dialog starts anyway, and an index past the end is ignored.
    if (request.filterIndex > 0 && request.filterIndex < filters.size())
        dialog.selectNameFilter(filters[request.filterIndex]);
    // The name the command proposes ("K_SUB.FNT"), in the start folder.
    if (!request.presetName.isEmpty()) dialog.selectFile(request.presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // indexOf gives -1 for a filter not in the list; that is reported as 0, the first filter.
    return {dialog.selectedFiles().constFirst(),
            static_cast<int>(std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0))};
}

std::optional<lcd::ColorValue> QtPrompts::pickColor(QWidget* parent, lcd::ColorValue initial) {
    QColorDialog dialog(toQColor(initial), parent);
    // Black is the colour value 0, so cancelling needs a result outside the colour values.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

int QtPrompts::runDialog(QDialog& dialog) { return dialog.exec(); }

QString qtFilter(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // A last part without a partner is dropped, and an empty string, which splits into one part,
    // yields no filter. "Text|*.txt;*.log|All|*" becomes "Text (*.txt *.log);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Both texts go in with one arg call, so a "%2" within the first is not taken for a
        // placeholder.
        filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace dotscope::ui

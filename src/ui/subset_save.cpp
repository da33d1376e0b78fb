/*
 * Cuts the selected Kanji font down to the characters of the given lines and writes the result as
 * a font file of its own. The font is opened and checked before the save dialog appears, so one
 * that cannot be used never leads to a question about a name. Each early return hands back an
 * outcome whose written is still false; the write comes last.
 */
#include "subset_save.h"

#include "app/import/font_subset.h"
#include "app/lcd_refresh.h"
#include "app/text_file.h"
#include "fontx/fontx_io.h"
#include "messages.h"
#include "prompts.h"

#include <QFileInfo>

namespace dotscope::ui {
namespace {

const QString kCaption = caption(kWarningCaption);

}  // namespace

SubsetSave saveKanjiSubset(QWidget* parent, Prompts& prompts, const lcd::ViewState& state, const QStringList& lines) {
    SubsetSave outcome;
    if (state.kanjiFontPath.empty()) {
        prompts.notice(parent, kCaption, noKanjiFontText());
        return outcome;
    }
    const QString fontPath = QString::fromStdString(state.kanjiFontPath);
    fontx::FontCache fonts;
    const app::FontOpen loaded = app::openFont(fontPath, fonts);
    if (loaded.error) {
        prompts.notice(parent, kCaption, fileErrorText(*loaded.error));
        return outcome;
    }
    if (!fontx::hasSignature(loaded.font->bytes()) || loaded.font->info().codetype != 1) {
        prompts.notice(parent, kCaption, notAKanjiFontText(fontPath));
        return outcome;
    }
    // completeBaseName cuts at the last dot only, so a.b.fnt is offered as a.b_SUB.FNT, in the
    // folder of its source.
    const QFileInfo source(fontPath);
    const QString chosen = prompts.saveFileName(
        parent, {QStringLiteral("サブセットを保存"), QStringLiteral("FONTX2 フォント|*.fnt"), source.absolutePath(),
                 source.completeBaseName() + QStringLiteral("_SUB.FNT")});
    if (chosen.isEmpty()) return outcome;
    // The suffix is settled first, so that the comparison below sees the name that will be
    // written.
    const QString path = withSuffix(chosen, QStringLiteral("FNT"));
    // Saved over the font it is cut from, the subset would leave nothing of
    // the whole font.
    if (QFileInfo(path).absoluteFilePath() == source.absoluteFilePath()) {
        prompts.notice(parent, kCaption, subsetOverSourceText());
        return outcome;
    }
    const auto subset = app::kanjiSubset(*loaded.font, app::codesOfText(lines).kanji);
    if (const auto error = app::writeFileAtomically(path, subset.font)) {
        prompts.notice(parent, kCaption, subsetNotSavedText(*error));
        return outcome;
    }
    outcome.written = true;
    outcome.path = path;
    outcome.status = subsetSavedText(QFileInfo(path).fileName(), subset);
    return outcome;
}

}  // namespace dotscope::ui

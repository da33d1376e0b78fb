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
        prompts.notice(parent, kCaption, QStringLiteral("漢字フォントが選ばれていません。"));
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
        prompts.notice(parent, kCaption, QStringLiteral("\"%1\" は漢字フォントではありません。").arg(fontPath));
        return outcome;
    }
    const QFileInfo source(fontPath);
    const QString chosen = prompts.saveFileName(
        parent, {QStringLiteral("サブセットを保存"), QStringLiteral("FONTX2 フォント|*.fnt"), source.absolutePath(),
                 source.completeBaseName() + QStringLiteral("_SUB.FNT")});
    if (chosen.isEmpty()) return outcome;
    const QString path = withSuffix(chosen, QStringLiteral("FNT"));
    // Saved over the font it is cut from, the subset would leave nothing of
    // the whole font.
    if (QFileInfo(path).absoluteFilePath() == source.absoluteFilePath()) {
        prompts.notice(parent, kCaption,
                       QStringLiteral("元の漢字フォントには上書きできません。別の名前を選んでください。"));
        return outcome;
    }
    const auto subset = app::kanjiSubset(*loaded.font, app::codesOfText(lines).kanji);
    if (const auto error = app::writeFileAtomically(path, subset.font)) {
        prompts.notice(parent, kCaption,
                       QStringLiteral("サブセットを保存できませんでした。\n") + fileErrorText(*error));
        return outcome;
    }
    outcome.written = true;
    outcome.path = path;
    outcome.status = QStringLiteral("%1: %2 コード、%3 バイト (元は %4 バイト)")
                         .arg(QFileInfo(path).fileName(), app::withThousands(subset.kept),
                              app::withThousands(subset.font.size()), app::withThousands(subset.sourceBytes));
    if (!subset.missing.empty())
        outcome.status += QStringLiteral("、フォントにないコード %1 個").arg(app::withThousands(subset.missing.size()));
    return outcome;
}

}  // namespace dotscope::ui

// What leaves the window for elsewhere: the panel as a picture, saved or on
// the clipboard, and as the panel's own memory holds it.

#include "app/import/c_source.h"
#include "app/lcd_refresh.h"
#include "app/png_file.h"
#include "app/text_file.h"
#include "app/tfname.h"
#include "bitmap_image.h"
#include "document_lines.h"
#include "lcd/framebuffer.h"
#include "lcd/lcd_compose.h"
#include "lcd/view_rules.h"
#include "lcd_view.h"
#include "main_window.h"
#include "messages.h"
#include "prompts.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace dotscope::ui {
namespace {

// The framebuffer's filters, in this order: the layout and the form each
// entry writes.
struct FramebufferForm {
    const char* filter;  // "caption|patterns"
    lcd::FramebufferLayout layout;
    bool cArray;
};
const FramebufferForm kFramebufferForms[] = {
    {"ページ (SSD1306 など、下位ビットが上) のバイナリ|*.bin", lcd::FramebufferLayout::pages, false},
    {"行ごと (上位ビットが左) のバイナリ|*.bin", lcd::FramebufferLayout::rows, false},
    {"ページ (SSD1306 など、下位ビットが上) の C 配列|*.h", lcd::FramebufferLayout::pages, true},
    {"行ごと (上位ビットが左) の C 配列|*.h", lcd::FramebufferLayout::rows, true},
};

}  // namespace

lcd::Bitmap MainWindow::viewPicture(int scale) const {
    lcd::ViewLook look = lcd::lookOf(view_);
    look.magnification = scale;
    look.grid = lcd::gridShown(scale, view_.dotGrid);
    return lcd::viewPicture(bmpLcd_, look, lcd::pictureArea(look, lcd::Crop::panel));
}

void MainWindow::mnSaveImageClick(int) {
    // As the view shows it, or one pixel a dot: the dialog's first filter is
    // the view's magnification.
    const int shown = pbLCD_->magnification();
    FileRequest request;
    request.title = QStringLiteral("画像を保存");
    // The first filter says whether the dot grid goes into the picture, as it does where the view shows it.
    const QString asShown = lcd::gridShown(shown, view_.dotGrid)
                                ? QStringLiteral("PNG 画像 (表示中の %1×、ドットの格子つき)")
                                : QStringLiteral("PNG 画像 (表示中の %1×)");
    request.filter = shown > 1 ? QString(asShown + QStringLiteral("|*.png|PNG 画像 (1×、格子なし)|*.png")).arg(shown)
                               : QStringLiteral("PNG 画像|*.png");
    request.presetName = QStringLiteral("lcd.png");
    request.startDir = dialogStartDir(oLastOpenTextFile_);
    const SaveChoice choice = prompts_.saveFileChoice(this, request);
    if (choice.file.isEmpty()) return;
    const int scale = choice.filterIndex == 0 ? shown : 1;
    if (const auto error = app::writePngFile(withSuffix(choice.file, QStringLiteral("png")), viewPicture(scale)))
        notice(pictureNotSavedText(*error));
}

void MainWindow::mnCopyImageClick(int) {
    const lcd::Bitmap picture = viewPicture(pbLCD_->magnification());
    QGuiApplication::clipboard()->setImage(imageOf(picture).copy());
}

void MainWindow::mnSaveFramebufferClick(int) {
    // The chosen panel, whether its outline is shown or not.
    const auto panel = lcd::panelSizeOf(lcd::chosenPanel(view_));
    if (!panel) return;
    FileRequest request;
    request.title = QStringLiteral("フレームバッファを保存 (%1 x %2 ドット)").arg(panel->width).arg(panel->height);
    QStringList filters;
    for (const FramebufferForm& form : kFramebufferForms) filters << QString::fromUtf8(form.filter);
    request.filter = filters.join(QLatin1Char('|'));
    request.presetName = QStringLiteral("framebuffer.bin");
    request.startDir = dialogStartDir(oLastOpenTextFile_);
    const SaveChoice choice = prompts_.saveFileChoice(this, request);
    if (choice.file.isEmpty()) return;
    const FramebufferForm& form = kFramebufferForms[std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(choice.filterIndex, 0)), 0, std::size(kFramebufferForms) - 1)];

    const app::ViewFonts fonts = app::openViewFonts(view_, fontCache_);
    if (!fonts.ok()) {
        reportError(fileErrorText(*fonts.error));
        return;
    }
    const std::vector<std::uint8_t> bytes = lcd::renderFramebuffer(documentLines(*memoTextIn_->document()),
                                                                   fonts.render(), view_, *panel, form.layout);
    const QString name = withSuffix(choice.file, form.cArray ? QStringLiteral("h") : QStringLiteral("bin"));
    const auto error = form.cArray ? app::writeFileAtomically(
                                         name, app::framebufferSource(bytes, app::cIdentifierFromFileName(name), *panel,
                                                                      lcd::usualFormat(form.layout)))
                                   : app::writeFileAtomically(name, bytes);
    if (error) notice(framebufferNotSavedText(*error));
}

}  // namespace dotscope::ui

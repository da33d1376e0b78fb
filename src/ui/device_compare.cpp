/*
 * Compares a framebuffer dump from a file with the preview of the chosen panel and marks the
 * differing dots on top of the LCD view. The menu handler asks for the layout, then for the file,
 * renders the document in that same layout and hands the differences to an overlay widget, which
 * paints them at the view's magnification. A step that is cancelled or fails ends the run before
 * the overlay is touched, so earlier marks stay.
 */
#include "device_compare.h"

#include "app/import/font_subset.h"
#include "app/lcd_refresh.h"
#include "app/text_file.h"
#include "document_lines.h"
#include "lcd/frame_sizes.h"
#include "lcd_view.h"
#include "main_window.h"
#include "prompts.h"
#include "status_bar_panel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QPainter>
#include <QPlainTextEdit>

namespace dotscope::ui {

DumpLayoutDialog::DumpLayoutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgDumpLayout"));
    setWindowTitle(QStringLiteral("デバイスの画面と比べる"));
    const auto combo = [this](const char* name, QStringList items) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        return box;
    };
    // format() reads these boxes by index, so the order of the entries is part of its logic.
    layout_ = combo("cmbxDumpLayout", {QStringLiteral("ページ (SSD1306 など、下位ビットが上)"),
                                       QStringLiteral("行ごと (上位ビットが左)"), QStringLiteral("RGB565")});
    bitOrder_ = combo("cmbxDumpBitOrder", {QStringLiteral("レイアウトのとおり"), QStringLiteral("上位ビットが先"),
                                           QStringLiteral("下位ビットが先")});
    rotation_ = combo("cmbxDumpRotation",
                      {QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    byteOrder_ = combo("cmbxDumpByteOrder",
                       {QStringLiteral("ビッグエンディアン"), QStringLiteral("リトルエンディアン")});
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("レイアウト"), layout_);
    form->addRow(QStringLiteral("ビットの順"), bitOrder_);
    form->addRow(QStringLiteral("パネルの回転 (時計回り)"), rotation_);
    form->addRow(QStringLiteral("RGB565 のバイト順"), byteOrder_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

lcd::FramebufferFormat DumpLayoutDialog::format() const {
    lcd::FramebufferFormat f;
    f.layout = layout_->currentIndex() == 0   ? lcd::FramebufferLayout::pages
               : layout_->currentIndex() == 1 ? lcd::FramebufferLayout::rows
                                              : lcd::FramebufferLayout::rgb565;
    // The first entry leaves bitOrder as the format starts out, and RGB565 takes no notice of the
    // box.
    if (bitOrder_->currentIndex() > 0 && f.layout != lcd::FramebufferLayout::rgb565)
        f.bitOrder = bitOrder_->currentIndex() == 1 ? lcd::BitOrder::msbFirst : lcd::BitOrder::lsbFirst;
    // The entries go up in quarter turns: index 3 gives 270.
    f.rotation = rotation_->currentIndex() * 90;
    f.littleEndian = byteOrder_->currentIndex() == 1;
    return f;
}

DotDifferences::DotDifferences(QWidget* view) : QWidget(view) {
    setObjectName(QStringLiteral("pnDeviceDifferences"));
    // The overlay covers the whole view, so mouse events must pass through to the view below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // A child does not follow its parent's size by itself; the filter sees the view's resizes.
    view->installEventFilter(this);
    setGeometry(view->rect());
    hide();
}

void DotDifferences::showDots(std::vector<Dot> dots, int magnification) {
    dots_ = std::move(dots);
    // Below 1 the marks would have no area.
    magnification_ = std::max(magnification, 1);
    setGeometry(parentWidget()->rect());
    raise();
    // An empty list hides the overlay, which takes away the marks of an earlier comparison.
    setVisible(!dots_.empty());
    update();
}

void DotDifferences::clear() {
    // Without dots the overlay is already hidden.
    if (dots_.empty()) return;
    dots_.clear();
    hide();
}

bool DotDifferences::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // False lets the view handle its own resize as well.
    return false;
}

void DotDifferences::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At 1x a dot alone is hard to see: each is ringed as well.
    const int m = magnification_;
    for (const Dot& d : dots_) {
        const QColor colour = d.lacking ? QColor(255, 0, 0) : QColor(0, 0, 255);
        painter.fillRect(d.x * m, d.y * m, m, m, colour);
        if (m < 4) {
            painter.setPen(colour);
            // The ring leaves one clear pixel around the dot. At 1x a dot at 10 gets a ring from 8
            // to 12, since drawRect covers one pixel more than the width it is given.
            painter.drawRect(d.x * m - 2, d.y * m - 2, m + 3, m + 3);
        }
    }
}

void MainWindow::mnCompareDeviceClick(int) {
    const auto panel = lcd::panelSizeOf(lcd::chosenPanel(view_));
    if (!panel) return;
    DumpLayoutDialog ask(this);
    if (prompts_.runDialog(ask) != QDialog::Accepted) return;
    lcd::FramebufferFormat format = ask.format();
    // Inversion is not asked for: it comes from the view, so that both sides count ink and paper
    // alike.
    format.invert = view_.wakuInvert;
    FileRequest request;
    request.title = QStringLiteral("デバイスの画面と比べる (%1 x %2 ドット)").arg(panel->width).arg(panel->height);
    request.filter = QStringLiteral("フレームバッファ|*.bin|すべてのファイル|*");
    const QStringList chosen = prompts_.openFileNames(this, request);
    if (chosen.isEmpty()) return;
    const std::size_t size = lcd::framebufferSize(*panel, format);
    const auto read = app::readWholeFile(chosen.first(), static_cast<qint64>(size));
    // Only an exact length fits the layout: 128 x 64 dots at one bit each make 1024 bytes.
    if (!read.ok() || static_cast<std::size_t>(read.bytes.size()) != size) {
        notice(QStringLiteral("%1 はこのレイアウトのフレームバッファではありません (%2 バイトのはずです)。")
                   .arg(chosen.first(), app::withThousands(size)));
        return;
    }
    const app::ViewFonts fonts = app::openViewFonts(view_, fontCache_);
    if (!fonts.ok()) return;
    const auto drawn = lcd::renderFramebuffer(documentLines(*memoTextIn_->document()), fonts.render(), view_, *panel,
                                              format);
    const auto c = lcd::compareFramebuffers(drawn, std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()),
                                            *panel, format, SIZE_MAX);
    std::vector<DotDifferences::Dot> dots;
    // Panel dots start one dot inside the frame's outline: with an offset of 15, panel dot 0 lies
    // at 16 in the view. A dot expected to differ from the paper is lacking on the device and
    // shows red; a surplus one shows blue.
    for (const auto& d : c.differing)
        dots.push_back({d.x + 1 + view_.wakuOffsetX, d.y + 1 + view_.wakuOffsetY, d.expected != c.paper});
    deviceDifferences_->showDots(std::move(dots), pbLCD_->magnification());
    stBar_->say(c.count == 0 ? QStringLiteral("デバイスの画面はプレビューと同じです")
                             : QStringLiteral("デバイスの画面と %1 ドット違います").arg(app::withThousands(c.count)));
}

}  // namespace dotscope::ui

/*
 * Makes a FONTX2 font from another font file and shows it on the current text before anything is
 * written. A chosen path goes to loadSource, which reads and probes the file on a worker thread;
 * its finish step fills the sizes and calls reimport, which runs importFont on a worker in turn,
 * and showResult then reports the outcome and draws the preview. One piece of work runs at a time,
 * since start stops the one before. Tasks work on captured copies, and the dialog's members change
 * only on its own thread. OK writes the bytes held in result_.
 */
#include "font_import_dialog.h"

#include "app/import/font_subset.h"
#include "app/lcd_refresh.h"
#include "app/text_file.h"
#include "bitmap_image.h"
#include "fontx/fontx_io.h"
#include "fontx/fontx_writer.h"
#include "lcd/lcd_compose.h"
#include "lcd/lcd_render.h"
#include "lcd/view_rules.h"
#include "messages.h"
#include "prompts.h"
#include "system_font_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace dotscope::ui {
namespace {

const QString kSourceFilter = QStringLiteral(
    "フォント (PCF, BDF, TrueType, OpenType, FNT)|*.pcf *.pcf.gz *.bdf *.ttf *.otf *.ttc *.otc *.fon *.fnt|"
    "すべてのファイル|*");
const QString kFontxFilter = QStringLiteral("FONTX2 フォント|*.fnt");

// The preview leaves this much room around the panel's outlines.
constexpr int kPreviewMargin = 8;

// Returns the widget in its own type, so that it can be created, named and added to a layout in
// one expression.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// One piece of work on a thread of its own.
struct FontImportDialog::Work {
    // Shared by both threads: the dialog sets cancel and the task sees it through its ImportWatch,
    // while done and total travel the other way. The thread must be joined before a Work is
    // destroyed, as destroying a joinable std::thread ends the program.
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::thread thread;
};

FontImportDialog::FontImportDialog(QStringList lines, const lcd::ViewState& state, Prompts& prompts, QWidget* parent)
    : QDialog(parent), lines_(std::move(lines)), state_(state), prompts_(prompts) {
    setObjectName(QStringLiteral("dlgFontImport"));
    setWindowTitle(QStringLiteral("フォントを作成"));
    setMinimumWidth(540);

    auto* layout = new QVBoxLayout(this);
    // The Japanese bitmap fonts of this computer: one chosen fills the source, the kind and the size.
    auto* systemFonts = new SystemFontBox(this);
    auto* systemRow = new QHBoxLayout;
    systemRow->addWidget(named(new QLabel(QStringLiteral("このコンピュータのフォント"), this), "lblSystemFont"));
    systemRow->addWidget(systemFonts, 1);
    layout->addLayout(systemRow);
    connect(systemFonts, &SystemFontBox::chosen, this, [this](const QString& file, bool kanji, int size) {
        (kanji ? rbKanji_ : rbAnk_)->setChecked(true);
        // Kept for fillSizes, which can look for this strike only when the probe has ended.
        preferredSize_ = size;
        // Setting the text from code does not emit editingFinished, so the load is started by hand
        // on the next line.
        edSource_->setText(file);
        loadSource(file);
    });
    auto* form = new QGridLayout;
    layout->addLayout(form);

    form->addWidget(named(new QLabel(QStringLiteral("元のフォント"), this), "lblSource"), 0, 0);
    edSource_ = named(new QLineEdit(this), "edSource");
    form->addWidget(edSource_, 0, 1);
    auto* btnSource = named(new QPushButton(QStringLiteral("参照..."), this), "btnSource");
    form->addWidget(btnSource, 0, 2);

    form->addWidget(named(new QLabel(QStringLiteral("種類"), this), "lblKind"), 1, 0);
    auto* kinds = new QHBoxLayout;
    rbKanji_ = named(new QRadioButton(QStringLiteral("漢字 (全角)"), this), "rbKanji");
    rbAnk_ = named(new QRadioButton(QStringLiteral("ANK (半角)"), this), "rbAnk");
    rbKanji_->setChecked(true);
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(rbKanji_);
    kindGroup->addButton(rbAnk_);
    kinds->addWidget(rbKanji_);
    kinds->addWidget(rbAnk_);
    kinds->addStretch();
    form->addLayout(kinds, 1, 1, 1, 2);

    form->addWidget(named(new QLabel(QStringLiteral("サイズ (ドット)"), this), "lblSize"), 2, 0);
    auto* sizes = new QHBoxLayout;
    cmbxSize_ = named(new QComboBox(this), "cmbxSize");
    speSize_ = named(new QSpinBox(this), "speSize");
    speSize_->setRange(1, 255);
    speSize_->setValue(16);
    sizes->addWidget(cmbxSize_);
    sizes->addWidget(speSize_);
    sizes->addStretch();
    form->addLayout(sizes, 2, 1, 1, 2);

    form->addWidget(named(new QLabel(QStringLiteral("名前"), this), "lblName"), 3, 0);
    edName_ = named(new QLineEdit(this), "edName");
    edName_->setMaxLength(8);
    // Printable ASCII only, eight characters at most, so the toLatin1() in btnOKClick loses
    // nothing.
    edName_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,8}")), edName_));
    form->addWidget(edName_, 3, 1, 1, 2);

    form->addWidget(named(new QLabel(QStringLiteral("保存先"), this), "lblOutput"), 4, 0);
    edOutput_ = named(new QLineEdit(this), "edOutput");
    form->addWidget(edOutput_, 4, 1);
    auto* btnOutput = named(new QPushButton(QStringLiteral("参照..."), this), "btnOutput");
    form->addWidget(btnOutput, 4, 2);

    lblCodes_ = named(new QLabel(this), "lblCodes");
    lblCodes_->setWordWrap(true);
    layout->addWidget(lblCodes_);

    auto* scroll = new QScrollArea(this);
    // Created without a parent because setWidget gives the label to the scroll area.
    pbPreview_ = named(new QLabel, "pbPreview");
    pbPreview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(pbPreview_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(360, 280);
    layout->addWidget(scroll, 1);

    auto* working = new QHBoxLayout;
    pgbImport_ = named(new QProgressBar(this), "pgbImport");
    pgbImport_->setFormat(QStringLiteral("%v / %m"));
    btnStop_ = named(new QPushButton(QStringLiteral("中止"), this), "btnStop");
    working->addWidget(pgbImport_, 1);
    working->addWidget(btnStop_);
    layout->addLayout(working);
    pgbImport_->hide();
    btnStop_->hide();
    // The worker only stores its figures; this timer fetches them on the dialog's thread, where
    // the progress bar may be touched.
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(50);
    connect(progressTimer_, &QTimer::timeout, this, &FontImportDialog::showProgress);
    connect(btnStop_, &QPushButton::clicked, this, &FontImportDialog::stopClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK_ = named(new QPushButton(QStringLiteral("作成"), this), "btnOK");
    auto* btnCancel = named(new QPushButton(QStringLiteral("キャンセル"), this), "btnCancel");
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnSource, &QPushButton::clicked, this, &FontImportDialog::btnSourceClick);
    connect(edSource_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Enter and again when the field loses the focus; the comparison
        // keeps the same path from being read twice.
        if (edSource_->text() != sourcePath_) loadSource(edSource_->text());
    });
    // One button is enough to watch: the two exclude each other, so each switch toggles this one,
    // and watching both would import twice.
    connect(rbKanji_, &QRadioButton::toggled, this, [this] { reimport(); });
    connect(cmbxSize_, &QComboBox::currentIndexChanged, this, [this] { reimport(); });
    connect(speSize_, &QSpinBox::valueChanged, this, [this] { reimport(); });
    connect(btnOutput, &QPushButton::clicked, this, &FontImportDialog::btnOutputClick);
    connect(btnOK_, &QPushButton::clicked, this, &FontImportDialog::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    fillSizes();
    // With no source yet this starts no work: it shows the prompt to choose one and a preview
    // without a new font.
    reimport();
}

FontImportDialog::~FontImportDialog() {
    // ~QDialog hides the dialog, which takes the focus from the source field;
    // its editingFinished would then reach a dialog already half destroyed.
    edSource_->disconnect(this);
    // The thread's function holds this and a pointer into worker_, so it has to end before the
    // members go.
    stopWork();
}

void FontImportDialog::done(int result) {
    stopWork();
    QDialog::done(result);
}

// Works in two steps: task runs on the new thread and may not touch widgets; the function it
// returns is posted back and runs on the dialog's thread through workEnded. Call this from the
// dialog's thread only, as worker_ and generation_ have no lock.
void FontImportDialog::start(std::function<std::function<void()>(const app::ImportWatch&)> task) {
    stopWork();
    auto work = std::make_unique<Work>();
    // The thread uses this pointer and never worker_ itself. It stays valid because both places
    // that reset worker_ join the thread first.
    Work* raw = work.get();
    worker_ = std::move(work);
    const std::uint64_t generation = ++generation_;
    raw->thread = std::thread([this, raw, generation, task = std::move(task)] {
        app::ImportWatch watch;
        watch.cancel = &raw->cancel;
        watch.progress = [raw](int done, int total) {
            // Relaxed order is enough, since the figures feed the progress bar and no other data
            // is read on their strength.
            raw->total.store(total, std::memory_order_relaxed);
            raw->done.store(done, std::memory_order_relaxed);
        };
        std::function<void()> finish = task(watch);
        // Dropped with the dialog, should it go first (its destructor waits
        // for this thread before the call could run).
        QMetaObject::invokeMethod(
            this,
            [this, generation, finish = std::move(finish)] {
                if (generation == generation_ && worker_) workEnded(finish);
            },
            Qt::QueuedConnection);
    });
    btnOK_->setEnabled(false);
    pgbImport_->setRange(0, 0);  // "busy" until the first figures come
    pgbImport_->show();
    btnStop_->show();
    progressTimer_->start();
}

void FontImportDialog::stopWork() {
    if (!worker_) return;
    // The flag goes up before the join, which then waits until the task notices it and returns.
    // The finish step of stopped work does not run, so whoever stops it must set the state that
    // step would have set.
    worker_->cancel.store(true);
    worker_->thread.join();
    worker_.reset();
    ++generation_;  // what the stopped work posted is not for the work to come
    progressTimer_->stop();
    pgbImport_->hide();
    btnStop_->hide();
}

void FontImportDialog::workEnded(const std::function<void()>& finish) {
    worker_->thread.join();  // it posted this as its last act
    showProgress();          // the last figures, however quick the work was
    worker_.reset();
    progressTimer_->stop();
    pgbImport_->hide();
    btnStop_->hide();
    // Runs last, with worker_ already empty: the probe's finish calls reimport, which may start
    // new work, and showResult enables OK only when busy() is false.
    finish();
}

void FontImportDialog::showProgress() {
    if (!worker_) return;
    const int total = worker_->total.load(std::memory_order_relaxed);
    // Until the task reports a total, the bar keeps the range 0 to 0 that start gave it.
    if (total <= 0) return;
    pgbImport_->setRange(0, total);
    pgbImport_->setValue(worker_->done.load(std::memory_order_relaxed));
}

void FontImportDialog::stopClick() {
    if (!worker_) return;
    stopWork();
    // The stopped probe's finish will not clear probing_, and while that is set reimport returns
    // at once. The source is marked cancelled too, so a later change of size reports that. If only
    // an import was stopped, source_ stays, and a new size or kind imports again.
    if (probing_) {
        probing_ = false;
        source_ = {};
        source_.refusal.error = app::ImportError::cancelled;
    }
    result_ = {};
    result_.error = app::ImportError::cancelled;
    showResult();
}

app::ImportKind FontImportDialog::kind() const {
    return rbAnk_->isChecked() ? app::ImportKind::ank : app::ImportKind::kanji;
}

void FontImportDialog::btnSourceClick() {
    const QStringList chosen = prompts_.openFileNames(
        this, {QStringLiteral("元のフォントを開く"),
               kSourceFilter,
               sourcePath_.isEmpty() ? QDir::homePath() : QFileInfo(sourcePath_).absolutePath(),
               {}});
    if (chosen.isEmpty()) return;
    edSource_->setText(chosen.first());
    loadSource(chosen.first());
}

void FontImportDialog::loadSource(const QString& path) {
    // Set before the work starts, so that editingFinished for the same text does not load it
    // again. The old bytes and source are dropped with it, lest they be taken for the new path's.
    sourcePath_ = path;
    sourceBytes_.clear();
    source_ = {};
    probing_ = true;
    lblCodes_->setText(readingSourceText());
    // Read and probed off this thread: a font of hundreds of megabytes, or a
    // crafted one, must not freeze the window.
    start([this, path](const app::ImportWatch& watch) -> std::function<void()> {
        app::FileRead read = app::readWholeFile(path, app::kMaxImportSourceSize);
        app::FontSource source;
        if (read.ok()) {
            source = app::probeFontSource(read.bytes, 0, watch);
        } else {
            source.refusal.error = app::ImportError::unreadable;
            source.refusal.fileError = read.error;
        }
        return [this, bytes = read.bytes, source = std::move(source)] {
            // Cleared before reimport below, which does nothing while a probe is under way.
            probing_ = false;
            sourceBytes_ = bytes;
            source_ = source;
            edName_->setPlaceholderText(QString::fromStdString(app::headerNameOf(source_.family)));
            fillSizes();
            reimport();
        };
    });
}

void FontImportDialog::fillSizes() {
    // Clearing, filling and selecting would each emit currentIndexChanged and start an import of a
    // half-filled list. The probe's finish and the constructor call reimport themselves
    // afterwards.
    const QSignalBlocker blockCombo(cmbxSize_);
    cmbxSize_->clear();
    for (const int s : source_.strikes) cmbxSize_->addItem(QStringLiteral("%1 ドット").arg(s), s);
    // With strikes 12, 16 and 24 and a preferred size of 16, index 1 is selected; a size not in
    // the list leaves the first entry, 12, current.
    if (const int at = cmbxSize_->findData(preferredSize_); at >= 0) cmbxSize_->setCurrentIndex(at);
    // An outline font takes any size; a bitmap font only its strikes.
    cmbxSize_->setVisible(!source_.scalable && !source_.strikes.empty());
    speSize_->setVisible(source_.scalable || !source_.ok);
    // An outline font that also has strikes starts at the first of them, with the signal blocked
    // for the same reason as above.
    if (source_.scalable && !source_.strikes.empty()) {
        const QSignalBlocker blockSpin(speSize_);
        speSize_->setValue(source_.strikes.front());
    }
}

int FontImportDialog::chosenSize() const {
    // Goes by the source, as fillSizes does, and not by isVisible(), which is false for both
    // controls until the dialog is shown. The number is the item's data, not its caption.
    if (!source_.scalable && cmbxSize_->count() > 0) return cmbxSize_->currentData().toInt();
    return speSize_->value();
}

void FontImportDialog::reimport() {
    if (probing_) return;  // the probe's end imports
    if (sourcePath_.isEmpty() || !source_.ok) {
        // An import of an earlier state may still be running; its finish would overwrite the
        // refusal set here.
        stopWork();
        result_ = {};
        // Assigns only the refusal part of the result, the reason the probe gave; the rest stays
        // as just reset.
        static_cast<app::ImportRefusal&>(result_) = source_.refusal;
        // Nothing chosen yet, or a probe that gave no reason: nothing to make.
        if (result_.ok()) result_.error = app::ImportError::unreadable;
        showResult();
        return;
    }
    app::ImportOptions options;
    options.kind = kind();
    options.size = chosenSize();
    // The widgets and members are read here, on the dialog's thread, and the task gets the values.
    // Copying a QByteArray shares its data, so this is cheap, and a later clear of sourceBytes_
    // leaves the task's bytes alone.
    const QByteArray bytes = sourceBytes_;
    // baseName stops at the first dot: k16.pcf.gz gives k16.
    const QString fallback = QFileInfo(sourcePath_).baseName();
    lblCodes_->setText(makingFontText());
    start([this, bytes, options, fallback](const app::ImportWatch& watch) -> std::function<void()> {
        // The finish step lives in a std::function, which may be copied and calls its lambda as
        // const. Behind a shared_ptr the result is not copied along, and can still be moved out.
        auto result = std::make_shared<app::ImportResult>(app::importFont(bytes, options, fallback, watch));
        return [this, result] {
            result_ = std::move(*result);
            showResult();
        };
    });
}

void FontImportDialog::showResult() {
    // Asked first, because result_ holds an error in this case too, and the user should be told to
    // choose a file instead.
    if (sourcePath_.isEmpty())
        lblCodes_->setText(chooseSourceText());
    else if (result_.ok())
        lblCodes_->setText(importSummaryText(result_));
    else
        lblCodes_->setText(importErrorText(result_, kind()));
    btnOK_->setEnabled(!sourcePath_.isEmpty() && result_.ok() && !busy());
    drawPreview();
}

void FontImportDialog::drawPreview() {
    // The result beside the view's other font, as the LCD view would draw them.
    std::unique_ptr<fontx::FontxFile> made;
    // Stays null after a refusal, so the preview then has the other font at most.
    if (result_.ok() && !result_.font.empty()) made = std::make_unique<fontx::FontxFile>(result_.font);
    const bool kanji = kind() == app::ImportKind::kanji;
    const std::string& otherPath = lcd::fontPathOf(state_, kanji ? fontx::CodeType::ank : fontx::CodeType::kanji);
    fontx::FontLoad other;
    if (!otherPath.empty()) other = fontx::loadFont(fontx::pathFromUtf8(otherPath));
    // A Kanji import needs codetype 0 beside it, an ANK import 1. A font of the wrong type or one
    // that did not load counts as none. The pointer refers into other, which must live until the
    // rendering is done.
    const fontx::FontxFile* otherFont = other.font && other.font->info().codetype == (kanji ? 0 : 1) ? other.font.get()
                                                                                                     : nullptr;
    lcd::Bitmap image;
    // The pair is the Kanji font, then the ANK font, whichever of the two was just made.
    lcd::renderLcdImage(image, app::shiftJisLines(lines_),
                        {kanji ? made.get() : otherFont, kanji ? otherFont : made.get()}, state_);

    int right = 0, bottom = 0;
    for (const auto& o : lcd::shownOutlines(state_)) {
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
    // No outline is shown, so the picture is sized by the drawing limits: a limit of 127 gives
    // 129, kept between 1 and kLcdImageSize.
    if (right == 0) {
        const lcd::DrawingLimits limits = lcd::drawingLimits(state_);
        right = std::clamp(limits.x + 2, 1, lcd::kLcdImageSize);
        bottom = std::clamp(limits.y + 2, 1, lcd::kLcdImageSize);
    }
    // right and bottom are the last pixels to show, hence the 1, and the margin counts on both
    // sides: a right of 129 gives a width of 129 + 1 + 16 = 146.
    preview_.resize(right + 1 + 2 * kPreviewMargin, bottom + 1 + 2 * kPreviewMargin);
    // The view's look, the picture at the margin instead of the view's offset.
    lcd::ViewState framed = state_;
    framed.wakuOffsetX = kPreviewMargin;
    framed.wakuOffsetY = kPreviewMargin;
    // One pixel a dot, whatever the LCD view's magnification: the preview is sized for that.
    framed.magnification = 1;
    lcd::composeView(preview_, image, lcd::lookOf(framed));
    pbPreview_->setPixmap(QPixmap::fromImage(imageOf(preview_).copy()));
}

void FontImportDialog::btnOutputClick() {
    // An empty name field falls back to its placeholder, the name derived from the font's family
    // when it was probed.
    const QString name = edName_->text().isEmpty() ? edName_->placeholderText() : edName_->text();
    const QString chosen = prompts_.saveFileName(
        this, {QStringLiteral("フォントの保存先"), kFontxFilter, {}, name.trimmed() + QStringLiteral(".FNT")});
    // A cancelled prompt leaves the field as it was; btnOKClick relies on that to see that there
    // is still no path.
    if (!chosen.isEmpty()) edOutput_->setText(withSuffix(chosen, QStringLiteral("FNT")));
}

void FontImportDialog::btnOKClick() {
    if (busy() || !result_.ok() || result_.font.empty()) return;
    if (edOutput_->text().isEmpty()) btnOutputClick();
    if (edOutput_->text().isEmpty()) return;
    // The path may have been typed by hand, without passing through btnOutputClick.
    const QString path = withSuffix(edOutput_->text(), QStringLiteral("FNT"));
    // A copy, so that the name goes into the written file only; after a failed write result_ is
    // unchanged and OK can be pressed again with another name or path.
    std::vector<std::uint8_t> font = result_.font;
    // With the field empty, the font keeps the name the import gave it.
    if (!edName_->text().isEmpty()) fontx::setFontName(font, edName_->text().toLatin1().toStdString());
    if (const auto error = app::writeFileAtomically(path, font)) {
        prompts_.notice(this, caption(kWarningCaption), fontNotSavedText(*error));
        return;
    }
    // Set only after a successful write, so a cancelled dialog reports an empty path.
    writtenPath_ = path;
    accept();
}

}  // namespace dotscope::ui

#pragma once
// 「フォントを作成...」: a FONTX2 font made from a PCF, BDF, TrueType/OpenType or
// Windows FNT font, previewed on the current text in the current view settings.

#include "app/import/font_import.h"
#include "lcd/bitmap.h"
#include "lcd/view_state.h"

#include <QDialog>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace dotscope::ui {

class Prompts;

class FontImportDialog : public QDialog {
    Q_OBJECT
public:
    // lines: the text box's lines, drawn in the preview; state: the view
    // settings, whose other font (the ANK font beside a Kanji import, and the
    // other way round) the preview draws with.
    FontImportDialog(QStringList lines, const lcd::ViewState& state, Prompts& prompts, QWidget* parent = nullptr);
    // Cancels the work in hand and waits for its thread.
    ~FontImportDialog() override;

    // The font OK wrote; empty before, or when the dialog was cancelled.
    QString writtenPath() const { return writtenPath_; }
    app::ImportKind kind() const;
    // The import the preview shows.
    const app::ImportResult& importResult() const { return result_; }
    const lcd::Bitmap& preview() const { return preview_; }
    // Reading, probing or importing on the worker thread; the preview and
    // the result follow when it ends.
    bool busy() const { return worker_ != nullptr; }
    // Closing the dialog, however it closes, cancels the work in hand.
    void done(int result) override;

private:
    struct Work;
    // Runs task on the worker thread, in place of the work in hand (which is
    // cancelled); finish runs on this thread afterwards, unless the dialog
    // went first or other work took its place.
    void start(std::function<std::function<void()>(const app::ImportWatch&)> task);
    void stopWork();
    void workEnded(const std::function<void()>& finish);
    void showProgress();
    void showResult();
    void stopClick();
    void btnSourceClick();
    void btnOutputClick();
    void btnOKClick();
    void loadSource(const QString& path);
    void fillSizes();
    void reimport();
    void drawPreview();
    int chosenSize() const;

    QStringList lines_;
    const lcd::ViewState& state_;
    Prompts& prompts_;

    QByteArray sourceBytes_;
    QString sourcePath_;
    app::FontSource source_;
    app::ImportResult result_;
    lcd::Bitmap preview_;
    QString writtenPath_;
    std::unique_ptr<Work> worker_;
    std::uint64_t generation_ = 0;  // of the work last started
    bool probing_ = false;          // the source is being read and probed
    int preferredSize_ = 0;         // the strike a source chosen from this computer's fonts was listed with

    QLineEdit* edSource_ = nullptr;
    QRadioButton* rbKanji_ = nullptr;
    QRadioButton* rbAnk_ = nullptr;
    QComboBox* cmbxSize_ = nullptr;
    QSpinBox* speSize_ = nullptr;
    QLineEdit* edName_ = nullptr;
    QLabel* pbPreview_ = nullptr;
    QLabel* lblCodes_ = nullptr;
    QLineEdit* edOutput_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QProgressBar* pgbImport_ = nullptr;
    QPushButton* btnStop_ = nullptr;
    QTimer* progressTimer_ = nullptr;
};

}  // namespace dotscope::ui

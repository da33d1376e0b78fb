#pragma once
// 「フォントを作成...」: a FONTX2 font made from a PCF, BDF, TrueType/OpenType or
// Windows FNT font, previewed on the current text in the current view settings.

#include "app/import/font_import.h"
#include "lcd/bitmap.h"
#include "lcd/view_state.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace dotscope::ui {

class Prompts;

class FontImportDialog : public QDialog {
    Q_OBJECT
public:
    // lines: the text box's lines, drawn in the preview; state: the view
    // settings, whose other font (the ANK font beside a Kanji import, and the
    // other way round) the preview draws with.
    FontImportDialog(QStringList lines, const lcd::ViewState& state, Prompts& prompts, QWidget* parent = nullptr);

    // The font OK wrote; empty before, or when the dialog was cancelled.
    QString writtenPath() const { return writtenPath_; }
    app::ImportKind kind() const;
    // The import the preview shows.
    const app::ImportResult& importResult() const { return result_; }
    const lcd::Bitmap& preview() const { return preview_; }

private:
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
    int preferredSize_ = 0;  // the strike a source chosen from this computer's fonts was listed with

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
};

// The words a refused import shows in the window.
QString importErrorText(const app::ImportResult& result);

}  // namespace dotscope::ui

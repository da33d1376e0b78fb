/*
 * Changes two text colours in place while the dialog is open: colors_ refers to the caller's pair,
 * backup_ is a copy taken before any pick. A click goes through evFontColorClick to the shown
 * colour and its preview, then to applyColors, which turns shown colours into stored ones and
 * calls refresh_. The shown and stored values are kept apart because an inverted view shows
 * complements. OK and cancel both pass through done, where applied_ decides whether backup_ is
 * copied back. The pair and prompts_ are held by reference and must outlive the dialog.
 */
#include "font_color_dialog.h"

#include "lcd/view_rules.h"
#include "prompts.h"
#include "qt_colour.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dotscope::ui {
namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // A QDialog makes its push buttons auto-default, so Enter in a preview field would otherwise
    // press one of them.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* preview(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(place);
    return edit;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(place);
    return l;
}

}  // namespace

FontColorDialog::FontColorDialog(lcd::FontDispColors& colors, bool inverted, Prompts& prompts,
                                 std::function<void()> refresh, QWidget* parent)
    : QDialog(parent),
      colors_(colors),
      backup_(colors),
      inverted_(inverted),
      prompts_(prompts),
      refresh_(std::move(refresh)) {
    setObjectName(QStringLiteral("dlgFontColor"));
    setWindowTitle(QStringLiteral("フォントの色"));
    setFixedSize(320, 245);

    auto* group = new QGroupBox(QStringLiteral("フォントの色"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(24, 16, 272, 168);
    label(group, "Label1", QStringLiteral("全角漢字"), {22, 16});
    edZenkaku_ = preview(group, "edZenkaku", QStringLiteral("テスト表示"), {22, 34, 96, 26});
    auto* zenkaku = button(group, "btnFontColorZenkaku", QStringLiteral("色変更"), {142, 34, 75, 25});
    label(group, "Label2", QStringLiteral("ASCII(半角)"), {22, 86});
    edHankaku_ = preview(group, "edHankaku", QStringLiteral("Test strings"), {22, 104, 96, 26});
    auto* hankaku = button(group, "btnFontColorHankaku", QStringLiteral("色変更"), {142, 104, 75, 25});
    auto* ok = button(this, "btnOK", QStringLiteral("適用"), {72, 208, 75, 25});
    auto* cancel = button(this, "btnCancel", QStringLiteral("キャンセル"), {168, 208, 75, 25});

    connect(zenkaku, &QPushButton::clicked, this, [this] { evFontColorClick(0); });
    connect(hankaku, &QPushButton::clicked, this, [this] { evFontColorClick(1); });
    connect(ok, &QPushButton::clicked, this, &FontColorDialog::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    fillPreviews();
    // With the focus here, Space pressed at once cancels and changes nothing.
    cancel->setFocus();
}

void FontColorDialog::setPreview(QLineEdit& edit, lcd::ColorValue text, lcd::ColorValue background) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, toQColor(text));
    palette.setColor(QPalette::Base, toQColor(background));
    edit.setPalette(palette);
}

void FontColorDialog::fillPreviews() {
    // The previews show the colours as the view does: complemented on black
    // while the view is inverted.
    zenkakuShown_ = lcd::shownColor(colors_.zenkakuColor, inverted_);
    hankakuShown_ = lcd::shownColor(colors_.hankakuColor, inverted_);
    const lcd::ColorValue background = inverted_ ? lcd::kBlack : lcd::kWhite;
    setPreview(*edZenkaku_, zenkakuShown_, background);
    setPreview(*edHankaku_, hankakuShown_, background);
}

// Tag 0 is the full-width colour, any other value the half-width one. shown is a reference to the
// member, so the pick assigned to it is what applyColors reads next; a dismissed colour prompt
// leaves everything as it was.
void FontColorDialog::evFontColorClick(int tag) {
    lcd::ColorValue& shown = tag == 0 ? zenkakuShown_ : hankakuShown_;
    const auto picked = prompts_.pickColor(this, shown);
    if (!picked) return;
    shown = *picked;
    setPreview(tag == 0 ? *edZenkaku_ : *edHankaku_, shown, inverted_ ? lcd::kBlack : lcd::kWhite);
    applyColors();
}

// Writes both colours though one was picked; the other goes back from its shown value by the same
// rule.
void FontColorDialog::applyColors() {
    colors_.zenkakuColor = lcd::storedColor(zenkakuShown_, inverted_);
    colors_.hankakuColor = lcd::storedColor(hankakuShown_, inverted_);
    if (refresh_) refresh_();
}

void FontColorDialog::btnOKClick() {
    // Must come before accept(), which calls done(): with the flag still false the picks would be
    // undone.
    applied_ = true;
    accept();
}

void FontColorDialog::done(int result) {
    // Cancel, the close box and Escape all end here without OK.
    if (!applied_) colors_.copyFrom(backup_);
    QDialog::done(result);
}

}  // namespace dotscope::ui

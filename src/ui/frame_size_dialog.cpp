/*
 * Collects a panel size and an optional name and hands them back as one value. The constructor
 * builds the fields and ties the two buttons to accept() and reject(). Nothing is stored outside
 * the widgets, so the caller reads frame() while the dialog object still exists.
 */
#include "frame_size_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dotscope::ui {
namespace {

QSpinBox* sideBox(QWidget* parent, const char* name, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range comes before the value: a QSpinBox starts with a maximum of 99 and would cut the
    // 128 of the width down to it.
    box->setRange(1, lcd::kMaxPanelSide);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" ドット"));
    return box;
}

}  // namespace

FrameSizeDialog::FrameSizeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgFrameSize"));
    setWindowTitle(QStringLiteral("サイズを追加"));
    speWidth_ = sideBox(this, "speFrameWidth", 128);
    speHeight_ = sideBox(this, "speFrameHeight", 64);
    edName_ = new QLineEdit(this);
    edName_->setObjectName(QStringLiteral("edFrameName"));
    edName_->setPlaceholderText(QStringLiteral("省略可"));
    edName_->setMaxLength(40);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("幅"), speWidth_);
    form->addRow(QStringLiteral("高さ"), speHeight_);
    form->addRow(QStringLiteral("名前"), edName_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    setMinimumWidth(280);
}

lcd::CustomFrame FrameSizeDialog::frame() const {
    // A name typed as "  my   panel " comes back as "my panel", in UTF-8; one of spaces alone
    // comes back empty.
    return {speWidth_->value(), speHeight_->value(), edName_->text().simplified().toStdString()};
}

}  // namespace dotscope::ui

#include "tool_bar.h"

#include "flow_layout.h"
#include "lcd/view_state.h"

#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

namespace dotscope::ui {
namespace {

QFont pixelFont(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

ToolBar::ToolBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainToolBar"));
    flow_ = new FlowLayout(this, 4);
    flow_->setContentsMargins(4, 4, 4, 4);
}

QWidget* ToolBar::add(const ToolSpec& spec, Pictures& pictures) {
    QWidget* control = nullptr;
    switch (spec.tool) {
    case Tool::command:
    case Tool::invert: {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(spec.caption));
        b->setIcon(pictures.icon(spec.picture));
        b->setToolButtonStyle(spec.picture == Picture::none ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        // The inversion's button shows a pressed state; it is not a toggle of
        // its own, the command sets it.
        b->setCheckable(spec.tool == Tool::invert);
        b->setMinimumHeight(30);
        if (spec.tool == Tool::invert) invert_ = b;
        control = b;
        break;
    }
    case Tool::gapX:
    case Tool::gapY: {
        auto* box = new QSpinBox(this);
        // The designed range; the settings widen it to one past each maximum.
        box->setRange(-1, 4);
        box->setFixedWidth(50);
        box->setFont(pixelFont(QFont(QStringLiteral("Verdana")), 19));
        (spec.tool == Tool::gapX ? gapX_ : gapY_) = box;
        control = box;
        break;
    }
    case Tool::frameToggle: {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(spec.caption));
        b->setCheckable(true);
        b->setFixedWidth(34);
        frameToggle_ = b;
        control = b;
        break;
    }
    case Tool::frameList: {
        auto* list = new QComboBox(this);
        list->setMinimumWidth(130);
        list->setMaxVisibleItems(10);
        list->setFont(pixelFont(list->font(), 15));
        for (const auto& mode : lcd::frameModes()) list->addItem(QString::fromUtf8(mode.caption));
        // The designed selection: the frame of a first run.
        list->setCurrentIndex(lcd::ViewState{}.eWakuMode);
        frameList_ = list;
        control = list;
        break;
    }
    }
    control->setObjectName(QString::fromLatin1(spec.name));
    control->setToolTip(QString::fromUtf8(spec.tooltip));
    control->setProperty("tag", spec.tag);
    flow_->addWidget(control);
    return control;
}

}  // namespace dotscope::ui

#include "tool_bar.h"

#include "flow_layout.h"
#include "lcd/frame_sizes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace dotscope::ui {
namespace {

QFont pixelFont(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

const char kAddFrameCaption[] = "サイズを追加...";

}  // namespace

ToolBar::ToolBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainToolBar"));
    flow_ = new FlowLayout(this, 4);
    flow_->setContentsMargins(4, 4, 4, 4);
}

QWidget* ToolBar::add(const ToolItem& item, Pictures& pictures) {
    QWidget* control = nullptr;
    switch (item.tool) {
    case Tool::command:
    case Tool::invert: {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(item.caption));
        b->setIcon(pictures.icon(item.picture));
        b->setToolButtonStyle(item.picture == Picture::none ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        // The inversion's button shows a pressed state; it is not a toggle of
        // its own, the command sets it.
        b->setCheckable(item.tool == Tool::invert);
        b->setMinimumHeight(30);
        if (item.tool == Tool::invert) invert_ = b;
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
        (item.tool == Tool::gapX ? gapX_ : gapY_) = box;
        control = box;
        break;
    }
    case Tool::frameToggle: {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(item.caption));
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
        frameList_ = list;
        // The designed entries and selection: the frame of a first run.
        const lcd::ViewState designed;
        QStringList sizes;
        for (std::size_t i = 0; i < lcd::frameEntryCount(designed); ++i)
            sizes << QString::fromStdString(lcd::entryCaption(designed, i));
        showFrames(sizes, designed.eWakuMode);
        // A pop-up over an entry, on the list or on its drop-down, for the window to offer what fits.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](QPoint at) { Q_EMIT frameMenuRequested(list->currentIndex(), list->mapToGlobal(at)); });
        QAbstractItemView* dropDown = list->view();
        dropDown->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(dropDown, &QWidget::customContextMenuRequested, this, [this, dropDown](QPoint at) {
            const QModelIndex index = dropDown->indexAt(at);
            if (index.isValid()) Q_EMIT frameMenuRequested(index.row(), dropDown->viewport()->mapToGlobal(at));
        });
        control = list;
        break;
    }
    }
    control->setObjectName(QString::fromLatin1(item.name));
    control->setToolTip(QString::fromUtf8(item.tooltip));
    control->setProperty("tag", item.tag);
    flow_->addWidget(control);
    return control;
}

void ToolBar::showFrames(const QStringList& sizes, int current) {
    const QSignalBlocker blocker(frameList_);
    frameList_->clear();
    frameList_->addItems(sizes);
    frameList_->addItem(QString::fromUtf8(kAddFrameCaption));
    frameList_->setCurrentIndex(current);
}

bool ToolBar::isAddEntry(int index) const { return index >= 0 && index == frameList_->count() - 1; }

}  // namespace dotscope::ui

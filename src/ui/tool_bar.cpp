#include "tool_bar.h"

#include "flow_layout.h"
#include "lcd/frame_sizes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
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
        // As wide as the longest entry, one of the user's own too, and so its drop-down.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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
        // After the drop-down's own filter, so before it.
        dropDown->viewport()->installEventFilter(this);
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
    // The drop-down is at least as wide as the box; a longer entry widens both.
    frameList_->view()->setMinimumWidth(frameList_->view()->sizeHintForColumn(0) +
                                        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

bool ToolBar::eventFilter(QObject* watched, QEvent* event) {
    if (frameList_ && watched == frameList_->view()->viewport() &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The press still asks for the pop-up menu (a context-menu event of its own).
        return event->type() != QEvent::MouseButtonPress;
    }
    return QWidget::eventFilter(watched, event);
}

bool ToolBar::isAddEntry(int index) const { return index >= 0 && index == frameList_->count() - 1; }

}  // namespace dotscope::ui

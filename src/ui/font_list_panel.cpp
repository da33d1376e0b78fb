#include "font_list_panel.h"

#include "app/font_list_persistence.h"
#include "font_list_model.h"

#include <QEvent>
#include <QFontDatabase>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace dotscope::ui {
namespace {

// Makes a selection of the program's without raising chosen().
class Selecting {
public:
    explicit Selecting(bool& flag) : flag_(flag) { flag_ = true; }
    ~Selecting() { flag_ = false; }
    Selecting(const Selecting&) = delete;
    Selecting& operator=(const Selecting&) = delete;

private:
    bool& flag_;
};

// Shows an entry's name with its cell size, and the entry of a file that is
// gone greyed, as a disabled entry looks.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = index.data(FontListModel::shownTextRole).toString();
        if (index.data(FontListModel::goneRole).toBool()) option->state &= ~QStyle::State_Enabled;
    }
};

// The height of one entry, as the view's delegate lays a line of text out.
int entryHeight(const QListView& list) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.text = QStringLiteral("X");
    option.features = QStyleOptionViewItem::HasDisplay;
    return list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list).height();
}

}  // namespace

FontListPanel::FontListPanel(fontx::CodeType kind, Names names, QMenu& popup, QWidget* parent)
    : SolidSplitter(Qt::Vertical, parent), kind_(kind), popup_(popup) {
    setObjectName(QString::fromLatin1(names.panel));
    setChildrenCollapsible(false);
    setOpaqueResize(true);
    const int tag = kind == fontx::CodeType::kanji ? 1 : 0;

    list_ = new QListView;
    list_->setObjectName(QString::fromLatin1(names.list));
    list_->setProperty("tag", tag);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every entry is one line of the same font: the view need not lay out each
    // of ten thousand to know its height.
    list_->setUniformItemSizes(true);
    list_->setItemDelegate(new EntryDelegate(list_));
    model_ = new FontListModel(this);
    list_->setModel(model_);
    list_->viewport()->installEventFilter(this);

    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QString::fromLatin1(names.memo));
    memo_->setProperty("tag", tag);
    memo_->setReadOnly(true);
    memo_->setFrameShape(QFrame::NoFrame);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(15);
    memo_->setFont(fixed);
    QPalette palette = memo_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    memo_->setPalette(palette);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both memos scroll across: a line such as "name      :[...]" is wider than
    // the left panel. The ANK memo keeps its vertical bar at all times.
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo_->setVerticalScrollBarPolicy(kind == fontx::CodeType::kanji ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);

    // Scroll areas would otherwise insist on room for both scroll bar arrows,
    // and the stored pane sizes could not be restored. The list keeps two
    // entries in sight above the bar across, however small a window stored
    // it: one entry alone hides that there are others.
    list_->setMinimumHeight(2 * entryHeight(*list_) +
                            list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_));
    memo_->setMinimumHeight(16);
    addWidget(list_);
    addWidget(memo_);
    setStretchFactor(1, 1);
    setHandleWidth(3);
    setHandleColour(Qt::black);
    handle(1)->setObjectName(QString::fromLatin1(names.handle));

    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { popup_.popup(list_->viewport()->mapToGlobal(at)); });
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (selecting_ || !current.isValid()) return;
        pressChose_ = true;
        Q_EMIT chosen();
    });
    connect(list_, &QAbstractItemView::clicked, this, [this] {
        if (pressChose_) {
            pressChose_ = false;
            return;
        }
        Q_EMIT chosen();
    });
}

const app::FontList& FontListPanel::fonts() const { return model_->list(); }

int FontListPanel::currentRow() const {
    const QModelIndex current = list_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QString FontListPanel::currentPath() const {
    const int row = currentRow();
    return row < 0 ? QString() : model_->fullPath(row);
}

int FontListPanel::add(const QString& path) { return model_->add(path).row; }

void FontListPanel::rereadCurrent() { model_->forget(currentRow()); }

void FontListPanel::makeCurrent(int row) {
    // The entry alone is selected: whatever else was selected by hand loses it.
    const Selecting selecting(selecting_);
    list_->selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
}

void FontListPanel::selectStored(int row) {
    if (row >= 0 && row < model_->rowCount()) {
        makeCurrent(row);
        return;
    }
    const Selecting selecting(selecting_);
    list_->selectionModel()->clearCurrentIndex();
}

void FontListPanel::clear() {
    const Selecting selecting(selecting_);
    model_->clear();
}

void FontListPanel::loadStored(const QStringList& paths, const QStringList& searchDirs) {
    QStringList loaded;
    for (int row = 0; row < model_->rowCount(); ++row) loaded << fonts().at(row).text;
    model_->addAll(app::fontsToLoad(paths, loaded, searchDirs));
}

void FontListPanel::loadChecked(const QList<app::TFName>& fonts) { model_->addAll(fonts); }

bool FontListPanel::deleteSelected() {
    int lowest = 0;
    {
        const Selecting selecting(selecting_);
        bool removed = false;
        for (int row = model_->rowCount() - 1; row >= 0; --row) {
            if (!list_->selectionModel()->isRowSelected(row, {})) continue;
            model_->removeAt(row);
            lowest = row;
            removed = true;
        }
        if (removed) list_->selectionModel()->clearCurrentIndex();
    }
    if (lowest == 0) return false;
    makeCurrent(std::min(lowest, model_->rowCount() - 1));
    return true;
}

void FontListPanel::deleteAll() { clear(); }

void FontListPanel::showAttributes(const QStringList& lines) {
    memo_->setUpdatesEnabled(false);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
    memo_->setUpdatesEnabled(true);
    memo_->moveCursor(QTextCursor::Start);
    memo_->ensureCursorVisible();
}

int FontListPanel::listHeight() const { return list_->height(); }

int FontListPanel::memoHeight() const { return memo_->height(); }

void FontListPanel::setHeights(int list, int memo) { setSizes({list, memo}); }

bool FontListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Any button makes the list the one the delete commands work on.
        active_ = true;
        pressChose_ = false;
        Q_EMIT pressed();
        // The right button opens the pop-up menu without touching the selection.
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    }
    return SolidSplitter::eventFilter(watched, event);
}

}  // namespace dotscope::ui

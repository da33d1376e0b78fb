#include "status_bar_panel.h"

#include "app/import/font_subset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace dotscope::ui {

// A one-line text that fits whatever room it gets: cut in the middle, where a
// file's name and the verdict at the end both stay readable, and whole in the
// tooltip. A QLabel asks for its whole width and is cut at the right edge.
class ElidedLabel : public QWidget {
public:
    ElidedLabel() { setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); }

    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        updateGeometry();
        fit();
    }
    const QString& text() const { return text_; }

    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text_) + 2 * kMargin, fontMetrics().height()};
    }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void resizeEvent(QResizeEvent*) override { fit(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(kMargin, 0, -kMargin, 0), Qt::AlignVCenter | Qt::AlignLeft, shown_);
    }

private:
    static constexpr int kMargin = 2;

    void fit() {
        shown_ = fontMetrics().elidedText(text_, Qt::ElideMiddle, std::max(0, width() - 2 * kMargin));
        setToolTip(shown_ == text_ ? QString() : text_);
        update();
    }

    QString text_;
    QString shown_;
};

StatusBarPanel::StatusBarPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stBarPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    message_ = new ElidedLabel;
    message_->setObjectName(QStringLiteral("stBarText"));
    row->addWidget(message_, 1);
    // The number apart from its words, so that a new count lays out and
    // paints only digits.
    problems_ = new QWidget;
    problems_->setObjectName(QStringLiteral("stBarProblems"));
    auto* problems = new QHBoxLayout(problems_);
    problems->setContentsMargins(0, 0, 0, 0);
    problems->setSpacing(0);
    problems->addWidget(new QLabel(QStringLiteral("表示できない文字: ")));
    problemCount_ = new QLabel;
    problemCount_->setObjectName(QStringLiteral("stBarProblemCount"));
    problems->addWidget(problemCount_);
    problems_->hide();
    row->addWidget(problems_);
}

void StatusBarPanel::showFont(const QString& path) {
    font_ = path;
    fontWarning_.clear();
    note_.reset();
    dot_.reset();
    show();
}

void StatusBarPanel::setFontWarning(const QString& warning) {
    fontWarning_ = warning;
    if (!warning.isEmpty()) font_ = warning;
    note_.reset();
    dot_.reset();
    show();
}

void StatusBarPanel::say(const QString& note) {
    note_ = note;
    dot_.reset();
    show();
}

void StatusBarPanel::actionStarts() {
    if (!note_) return;
    note_.reset();
    show();
}

void StatusBarPanel::showDot(std::optional<QPoint> dot) {
    // The panel's dot (0, 0) is the image's (1, 1), where text starts.
    if (dot)
        dot_ = QStringLiteral("ドット X: %1  Y: %2").arg(dot->x() - 1).arg(dot->y() - 1);
    else
        dot_.reset();
    show();
}

void StatusBarPanel::show() { message_->setText(dot_ ? *dot_ : note_ ? *note_ : font_); }

QString StatusBarPanel::text() const { return message_->text(); }

void StatusBarPanel::showProblemCount(std::size_t count) {
    const QString number = app::withThousands(count);
    problemCount_->setText(number);
    // A label of fixed size takes a new text without the status bar being laid
    // out anew, which costs more than the keystroke that changed the count; it
    // is measured again only when the number gets longer.
    if (number.size() > problemDigits_) {
        problemDigits_ = static_cast<int>(number.size());
        problemCount_->setMinimumSize(0, 0);
        problemCount_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        problemCount_->setFixedSize(problemCount_->sizeHint());
    }
    problems_->setVisible(count > 0);
}

}  // namespace dotscope::ui

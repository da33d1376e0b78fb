/*
 * Paints splitter handles in one colour that the splitter holds. Handles read it at each paint and
 * keep no copy, so a change needs only a repaint.
 */
#include "solid_splitter.h"

#include <QPainter>
#include <QSplitterHandle>

namespace dotscope::ui {
namespace {

class SolidHandle : public QSplitterHandle {
public:
    SolidHandle(Qt::Orientation orientation, SolidSplitter* parent) : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // The cast holds because the constructor accepts only a SolidSplitter as parent.
        const QColor& colour = static_cast<const SolidSplitter*>(splitter())->handleColour();
        if (!colour.isValid()) {
            QSplitterHandle::paintEvent(event);
            return;
        }
        QPainter(this).fillRect(rect(), colour);
    }
};

}  // namespace

SolidSplitter::SolidSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

void SolidSplitter::setHandleColour(const QColor& colour) {
    handleColour_ = colour;
    // QSplitter has one handle per widget, the first one hidden, so count() covers them.
    for (int i = 0; i < count(); ++i) handle(i)->update();
}

QSplitterHandle* SolidSplitter::createHandle() { return new SolidHandle(orientation(), this); }

}  // namespace dotscope::ui

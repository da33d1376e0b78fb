#pragma once
// A splitter whose handles are one plain colour: the black and yellow bars
// between the main window's panes. The splitter draws them itself; a style
// sheet would do the same at the price of restyling every widget of the
// window before its first paint.

#include <QColor>
#include <QSplitter>

namespace dotscope::ui {

class SolidSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit SolidSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    // An invalid colour (the default) leaves the handles to the style.
    void setHandleColour(const QColor& colour);
    const QColor& handleColour() const { return handleColour_; }

protected:
    QSplitterHandle* createHandle() override;

private:
    QColor handleColour_;
};

}  // namespace dotscope::ui

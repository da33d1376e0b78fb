#pragma once
// デバイスの画面と比べる: a framebuffer read back from a device, against the
// one the view draws, its differing dots shown over the LCD view until the
// next change.

#include "lcd/framebuffer.h"

#include <QDialog>
#include <QWidget>

#include <vector>

class QComboBox;

namespace dotscope::ui {

// The layout a dump was read in, asked before the file.
class DumpLayoutDialog : public QDialog {
    Q_OBJECT
public:
    explicit DumpLayoutDialog(QWidget* parent = nullptr);
    lcd::FramebufferFormat format() const;

private:
    QComboBox* layout_;
    QComboBox* bitOrder_;
    QComboBox* rotation_;
    QComboBox* byteOrder_;
};

// The differing dots, painted over the LCD view (its child, covering it):
// red what the device lacks, blue what it has extra.
class DotDifferences : public QWidget {
    Q_OBJECT
public:
    explicit DotDifferences(QWidget* view);
    struct Dot {
        int x = 0;  // in the view's dots: the LCD image's pixel plus the offset
        int y = 0;
        bool lacking = false;  // the preview has ink the device has not
    };
    void showDots(std::vector<Dot> dots, int magnification);
    void clear();
    std::size_t count() const { return dots_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Dot> dots_;
    int magnification_ = 1;
};

}  // namespace dotscope::ui

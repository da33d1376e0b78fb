#pragma once
// The welcome over the empty LCD view: while both font lists are empty, a
// short word in Japanese and three ways to Japanese text on the panel. It
// stores nothing; it only asks the window to act.

#include <QFrame>

class QPushButton;

namespace dotscope::ui {

class WelcomePanel : public QFrame {
    Q_OBJECT
public:
    // Lies over `over` (the LCD view's pane), centred, and follows its size.
    // demoFontsFound: whether the demo fonts are there to be opened.
    WelcomePanel(QWidget& over, bool demoFontsFound);

    QPushButton* demoButton() const { return demo_; }
    QPushButton* makeButton() const { return make_; }
    QPushButton* openButton() const { return open_; }

Q_SIGNALS:
    void openDemoFonts();
    void makeFont();
    void openFontFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget& over_;
    QPushButton* demo_;
    QPushButton* make_;
    QPushButton* open_;
};

}  // namespace dotscope::ui

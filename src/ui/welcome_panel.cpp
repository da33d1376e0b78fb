/*
 * Lays a small panel with a greeting and three buttons over another widget and keeps it centred
 * there. The panel is a child of that widget and also filters its events, so every resize of the
 * widget places the panel anew.
 */
#include "welcome_panel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dotscope::ui {

WelcomePanel::WelcomePanel(QWidget& over, bool demoFontsFound)
    : QFrame(&over),
      over_(over),
      demo_(new QPushButton(QStringLiteral("デモ用フォントを開く"))),
      make_(new QPushButton(QStringLiteral("このコンピュータのフォントから作成..."))),
      open_(new QPushButton(QStringLiteral("FONTX2 ファイルを開く..."))) {
    setObjectName(QStringLiteral("pnWelcome"));
    demo_->setObjectName(QStringLiteral("btnWelcomeDemo"));
    make_->setObjectName(QStringLiteral("btnWelcomeMake"));
    open_->setObjectName(QStringLiteral("btnWelcomeOpen"));
    // Light on the black panel, so that it reads as a note over the view.
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    // Both colours are set together: with only the background changed, a dark desktop theme could
    // leave light words on a light panel.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF0));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    auto* words = new QLabel(
        QStringLiteral("<b>Dotscope へようこそ</b><br>"
                       "FONTX2 フォントを開くと、ここに LCD パネルの表示が出ます。"
                       "FONTX2 フォントは手に入りにくいので、次のどれかから始めてください。"));
    words->setWordWrap(true);
    words->setTextFormat(Qt::RichText);
    demo_->setToolTip(QStringLiteral("GNU Unifont から作った 16 ドットの漢字フォントと ANK フォント"));
    make_->setToolTip(QStringLiteral("このコンピュータの日本語ビットマップフォントなどから FONTX2 フォントを作ります"));
    // The button stays in view but disabled, and its tooltip gives the reason.
    if (!demoFontsFound) {
        demo_->setEnabled(false);
        demo_->setToolTip(QStringLiteral("デモ用フォントが見つかりません"));
    }
    // The buttons were made without a parent; the layout hands them and the label to this panel,
    // which then owns them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(words);
    for (QPushButton* button : {demo_, make_, open_}) layout->addWidget(button);
    connect(demo_, &QPushButton::clicked, this, &WelcomePanel::openDemoFonts);
    connect(make_, &QPushButton::clicked, this, &WelcomePanel::makeFont);
    connect(open_, &QPushButton::clicked, this, &WelcomePanel::openFontFile);
    over_.installEventFilter(this);
    place();
}

// The widget has its new size already when the resize event arrives, so place() can read it. The
// event itself goes on to the widget.
bool WelcomePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &over_ && event->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, event);
}

// Over a pane 500 wide, a hint of 700 is cut to 484, leaving 8 pixels on each side.
void WelcomePanel::place() {
    // As wide as its words need, no wider than the pane leaves room for.
    const int width = std::min(std::max(sizeHint().width(), 300), std::max(over_.width() - 16, 120));
    // The wrapped words need more height the narrower the panel is, so the height follows from the
    // width just chosen.
    const int height = std::min(heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height(),
                                std::max(over_.height() - 16, 60));
    setGeometry((over_.width() - width) / 2, (over_.height() - height) / 2, width, height);
}

}  // namespace dotscope::ui

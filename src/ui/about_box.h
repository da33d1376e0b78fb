#pragma once
// The About box: the program's picture, its version, the author line and a
// link to the home page. Not modal; hidden, never destroyed, between showings.

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;

namespace dotscope::ui {

// The licence line of the About box, as LICENSE names it.
inline constexpr const char* kLicence = "MIT License";

struct AboutText {
    QString version;   // the program's version text
    QString author;    // the author line
    QString homePage;  // the address the link opens; empty: no link
};

// The version text the build gives, "Unknown." when it gives none.
QString programVersion();
AboutText buildAboutText();

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(AboutText text, QWidget* parent = nullptr);

    // Opens an address in the browser; the desktop's by default.
    void setUrlOpener(std::function<void(const QUrl&)> opener) { openUrl_ = std::move(opener); }

    void lbHomePageClick();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AboutText text_;
    std::function<void(const QUrl&)> openUrl_;
    QLabel* lbVersion_ = nullptr;
    QLabel* lbAuthor_ = nullptr;
    QLabel* lbHomePage_ = nullptr;
};

}  // namespace dotscope::ui

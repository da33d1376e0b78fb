#include "about_box.h"

#include "app/version_resource.h"
#include "pictures.h"
#include "ui/version.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace dotscope::ui {
namespace {

QLabel* whiteLabel(QWidget* parent, const char* name, QPoint place, int pixelSize, bool link) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixelSize);
    font.setBold(link);
    font.setUnderline(link);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->move(place);
    return label;
}

}  // namespace

// Read once: the executable's file does not change while it runs.
QString programVersion() {
    static const QString version = app::runningProgramVersion(QString::fromUtf8(build::kVersion));
    return version;
}

AboutText buildAboutText() {
    return {programVersion(), QString::fromUtf8(build::kAuthor), QString::fromUtf8(build::kHomePage)};
}

AboutBox::AboutBox(AboutText text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      text_(std::move(text)),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Version"));
    setModal(false);
    setFixedSize(380, 330);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(palette);
    setAutoFillBackground(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAboutMain"));
    picture->setGeometry(0, 0, 380, kAboutPictureHeight);
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    picture->setPixmap(QPixmap::fromImage(aboutPicture()));

    lbVersion_ = whiteLabel(this, "lbVersion", {88, 112}, 15, false);
    lbAuthor_ = whiteLabel(this, "lbAuthor", {88, 152}, 12, false);
    // The licence the whole program is under (LICENSE); the firmware decoder's own is 0BSD.
    auto* licence = whiteLabel(this, "lbLicense", {88, 168}, 12, false);
    licence->setText(QString::fromLatin1(kLicence));
    licence->adjustSize();
    lbHomePage_ = whiteLabel(this, "lbHomePage", {88, 184}, 12, true);
    lbHomePage_->setText(QStringLiteral("Go to Home Page"));
    lbHomePage_->adjustSize();
    lbHomePage_->setCursor(Qt::PointingHandCursor);
    lbHomePage_->installEventFilter(this);
    // A build without a home page (DOTSCOPE_HOME_PAGE) has no link to offer.
    lbHomePage_->setVisible(!text_.homePage.isEmpty());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(144, 296, 78, 28);
    ok->setFlat(true);
    QFont okFont(QStringLiteral("Verdana"));
    okFont.setPixelSize(12);
    okFont.setBold(true);
    ok->setFont(okFont);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
}

void AboutBox::showEvent(QShowEvent* event) {
    lbVersion_->setText(QStringLiteral("Version  ") + text_.version);
    lbVersion_->adjustSize();
    lbAuthor_->setText(text_.author);
    lbAuthor_->adjustSize();
    QDialog::showEvent(event);
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
    // A click on the strip below the picture closes the box like its OK
    // button; the picture itself takes no clicks.
    if (event->button() == Qt::LeftButton && event->position().y() >= kAboutPictureHeight) hide();
    QDialog::mousePressEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbHomePage_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lbHomePageClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::lbHomePageClick() {
    // A page that cannot be opened is not reported: the box goes all the same.
    if (openUrl_ && !text_.homePage.isEmpty()) openUrl_(QUrl(text_.homePage));
    hide();
}

}  // namespace dotscope::ui

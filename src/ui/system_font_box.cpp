/*
 * Fills a combo box with bitmap fonts found by a search on another thread. A timer polls for the
 * result on the GUI thread, fills the list once and stops. Each entry carries its file, kind and
 * size as item data, which a choice by the user turns into the chosen signal.
 */
#include "system_font_box.h"

#include <QTimer>

#include <chrono>
#include <future>

namespace dotscope::ui {
namespace {

struct Entry {
    QString file;
    bool kanji;
    int size;
};

// Asked at the first dialog of a run and kept: the fonts of a computer do not
// change while one makes a font, and opening every file again is slow.
const std::shared_future<std::vector<app::SystemFont>>& systemFonts() {
    // The first call starts the search and later ones share its result; a shared_future, unlike a
    // plain future, can be read by more than one box.
    static const std::shared_future<std::vector<app::SystemFont>> fonts = std::async(std::launch::async, [] {
                                                                              return app::japaneseBitmapFonts();
                                                                          }).share();
    return fonts;
}

}  // namespace

SystemFontBox::SystemFontBox(QWidget* parent) : QComboBox(parent), waiting_(new QTimer(this)) {
    setObjectName(QStringLiteral("cmbxSystemFont"));
    addItem(QStringLiteral("探しています..."));
    setEnabled(false);
    waiting_->setInterval(50);
    connect(waiting_, &QTimer::timeout, this, [this] {
        // A wait of zero seconds only looks, so the GUI thread never blocks here.
        if (systemFonts().wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        waiting_->stop();
        fill(systemFonts().get());
    });
    waiting_->start();
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QVariant entry = itemData(index);
        // The heading in row 0 carries no data, so picking it emits nothing.
        if (!entry.isValid()) return;
        const QStringList parts = entry.toStringList();
        Q_EMIT chosen(parts[0], parts[1] == QLatin1String("kanji"), parts[2].toInt());
    });
}

// A font with two sizes that serves both as Kanji and as ANK gives four entries.
void SystemFontBox::fill(const std::vector<app::SystemFont>& fonts) {
    clear();
    int entries = 0;
    for (const app::SystemFont& font : fonts)
        for (const int size : font.pixelSizes)
            for (const bool kanji : {true, false}) {
                if (kanji ? !font.kanji : !font.ank) continue;
                const QString name = font.style.isEmpty() ? font.family : font.family + QLatin1Char(' ') + font.style;
                addItem(QStringLiteral("%1  %2 ドット  %3")
                            .arg(name)
                            .arg(size)
                            .arg(kanji ? QStringLiteral("漢字") : QStringLiteral("ANK")),
                        QStringList{font.file, kanji ? QStringLiteral("kanji") : QStringLiteral("ank"),
                                    QString::number(size)});
                setItemData(count() - 1, font.file, Qt::ToolTipRole);
                ++entries;
            }
    // Inserted after the loop, when the count is known and no row is still to be addressed as
    // count() - 1.
    insertItem(0, entries > 0 ? QStringLiteral("日本語ビットマップフォント %1 件から選ぶ").arg(entries)
                              : QStringLiteral("日本語ビットマップフォントは見つかりません"));
    // The insertion moved the current entry down with its row; this brings the heading back into
    // view.
    setCurrentIndex(0);
    setEnabled(entries > 0);
    filled_ = true;
}

}  // namespace dotscope::ui

#include "document_lines.h"

#include "app/text_codec.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace dotscope::ui {
namespace {

constexpr QChar kLineSeparator(0x2028);

// Remembers where the last line was found, so that asking for the next one
// costs one step; any other index starts over from the first block.
class BlockWalker {
public:
    explicit BlockWalker(const QTextDocument& document) : document_(document) { restart(); }

    bool line(std::size_t index, std::string& sjis) {
        if (index < next_) restart();
        QString text;
        // Lines before the one asked for are stepped over without conversion.
        while (next_ <= index) {
            if (!take(text)) return false;
            ++next_;
        }
        const QByteArray bytes = app::toShiftJis(text);
        sjis.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    }

private:
    void restart() {
        block_ = document_.firstBlock();
        parts_.clear();
        next_ = 0;
    }

    bool take(QString& text) {
        while (parts_.isEmpty()) {
            if (!block_.isValid()) return false;
            parts_ = block_.text().split(kLineSeparator);
            block_ = block_.next();
        }
        text = parts_.takeFirst();
        return true;
    }

    const QTextDocument& document_;
    QTextBlock block_;
    QStringList parts_;
    std::size_t next_ = 0;  // index of the line take() gives next
};

}  // namespace

lcd::LineFetch documentLines(const QTextDocument& document) {
    auto walker = std::make_shared<BlockWalker>(document);
    return [walker](std::size_t index, std::string& sjis) { return walker->line(index, sjis); };
}

QString documentText(const QTextDocument& document) {
    QString text;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (block != document.firstBlock()) text += QLatin1Char('\n');
        text += block.text();
    }
    text.replace(kLineSeparator, QLatin1Char('\n'));
    return text;
}

}  // namespace dotscope::ui

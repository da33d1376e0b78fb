/*
 * Turns error records and counts into the finished Japanese sentences the window shows, without
 * keeping any state between calls. File faults run through fileErrorText, which picks a sentence
 * from a table by fault and action, fills in the path and adds a reason from the system's error
 * number or, failing that, from Qt's kind of error. The longer messages about settings, pictures,
 * fonts and subsets put their own opening before that result. Refusals from font making go through
 * importErrorText, which turns to fileErrorText when the refusal carries a file error.
 */
#include "messages.h"

#include "app/lcd_refresh.h"
#include "app/settings_file.h"

#include <QDir>

#include <cerrno>
#include <new>
#include <optional>

namespace dotscope::ui {
namespace {

using app::FileAction;
using app::FileFault;

// What happened, one row per fault and action; "%1" is the file. Where a
// reason can be told it follows in parentheses.
struct Sentence {
    FileFault fault;
    // A row without an action fits whatever the action is, so it has to stand after the rows of
    // the same fault that name one.
    std::optional<FileAction> action;  // none: every action
    const char16_t* text;
};

// Searched from the top, and the first fitting row wins. With notFound and openFont the first row
// is taken; with notFound and read that row is passed over and the second one fits. The rows using
// "%2" need a second value, which fileErrorText chooses by fault, so a new row with "%2" needs a
// branch there too.
constexpr Sentence kSentences[] = {
    {FileFault::notFound, FileAction::openFont, u"フォントファイル \"%1\" が見つかりません"},
    {FileFault::notFound, std::nullopt, u"ファイル \"%1\" が見つかりません"},
    {FileFault::folder, FileAction::openFont, u"\"%1\" はフォルダなので、フォントとして開けません"},
    {FileFault::folder, FileAction::read, u"\"%1\" はフォルダなので読み込めません"},
    {FileFault::folder, FileAction::write, u"\"%1\" はフォルダなので書き込めません"},
    {FileFault::notAFile, FileAction::openFont,
     u"\"%1\" はふつうのファイルではない (パイプやデバイスなど) ので、フォントとして開けません"},
    {FileFault::notAFile, FileAction::read,
     u"\"%1\" はふつうのファイルではない (パイプやデバイスなど) ので読み込めません"},
    {FileFault::notAFile, FileAction::write,
     u"\"%1\" はふつうのファイルではない (パイプやデバイスなど) ので書き込めません"},
    {FileFault::unreadable, FileAction::openFont, u"フォントファイル \"%1\" を開けません"},
    {FileFault::unreadable, std::nullopt, u"ファイル \"%1\" を開けません"},
    {FileFault::readFailed, FileAction::openFont, u"フォントファイル \"%1\" を読み込めませんでした"},
    {FileFault::readFailed, std::nullopt, u"ファイル \"%1\" を読み込めませんでした"},
    {FileFault::tooLarge, FileAction::openFont, u"\"%1\" はフォントとしては大きすぎます (%2 メガバイトまで)"},
    {FileFault::tooLarge, std::nullopt, u"\"%1\" は大きすぎて読み込めません (%2 メガバイトまで)"},
    {FileFault::folderNotCreated, std::nullopt, u"\"%1\" を置くフォルダ \"%2\" を作れません"},
    {FileFault::notWritable, std::nullopt, u"\"%1\" に書き込めません"},
    {FileFault::writeFailed, std::nullopt, u"\"%1\" を最後まで書けませんでした"},
    {FileFault::notFontx, std::nullopt, u"\"%1\" は FONTX2 のファイルではありません"},
    {FileFault::codeType, std::nullopt,
     u"\"%1\" はコードタイプ %2 の FONTX2 フォントです (使えるのは 0 と 1 だけです)"},
};

// The system's error numbers that a user can act on, in Japanese.
struct ErrnoReason {
    int number;
    const char16_t* text;
};

// A plain list rather than a switch, so two names that share one number on some platform still
// compile; the earlier row would then win. EDQUOT and ELOOP are entered only where the system
// headers define them.
constexpr ErrnoReason kErrnoReasons[] = {
    {ENOENT, u"そのファイルかフォルダがありません"},
    {EACCES, u"アクセスが許可されていません"},
    {EPERM, u"アクセスが許可されていません"},
    {EROFS, u"読み取り専用の場所です"},
    {ENOSPC, u"ディスクの空きがありません"},
#ifdef EDQUOT
    {EDQUOT, u"ディスクの使用量の割り当てを超えます"},
#endif
    {EFBIG, u"ファイルの大きさの上限を超えます"},
    {EISDIR, u"フォルダです"},
    {ENOTDIR, u"途中のフォルダがフォルダではありません"},
    {EIO, u"入出力エラーが起きました"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"開いているファイルが多すぎます"},
    {ENAMETOOLONG, u"名前が長すぎます"},
#ifdef ELOOP
    {ELOOP, u"リンクが多すぎるか、循環しています"},
#endif
    {EBUSY, u"使用中です"},
    {ENXIO, u"その装置がありません"},
};

// Qt's kinds of failure, where the system's number is not known.
struct DeviceReason {
    QFileDevice::FileError error;
    const char16_t* text;
};

// A kind without a row here, NoError among them, gives an empty reason, and the sentence then goes
// without its parentheses.
constexpr DeviceReason kDeviceReasons[] = {
    {QFileDevice::ReadError, u"読み込みに失敗しました"},
    {QFileDevice::WriteError, u"書き込みに失敗しました"},
    {QFileDevice::ResourceError, u"ディスクの空きなど、資源が足りません"},
    {QFileDevice::OpenError, u"開けませんでした"},
    {QFileDevice::PermissionsError, u"アクセスが許可されていません"},
    {QFileDevice::RenameError, u"書いたファイルを元の名前に置き換えられませんでした"},
    {QFileDevice::AbortError, u"中断されました"},
};

// The tables hold plain char16_t pointers so that they can be constexpr; the QString is built only
// for the row that is used. The text must end in a null character, since no length is passed.
QString text(const char16_t* utf16) { return QString::fromUtf16(utf16); }

QString deviceReason(QFileDevice::FileError error) {
    for (const auto& r : kDeviceReasons)
        if (r.error == error) return text(r.text);
    return {};
}

// Why, as far as the error tells: its number where there is one, else Qt's
// kind. A failed rename leaves whatever number the steps before it left.
QString reasonOf(const app::FileError& e) {
    // This test has to come before the one on the number: after a failed rename a leftover ENOENT,
    // for example, would otherwise be reported as the cause.
    if (e.device == QFileDevice::RenameError) return deviceReason(e.device);
    if (e.errorNumber != 0) {
        for (const auto& r : kErrnoReasons)
            if (r.number == e.errorNumber) return text(r.text);
        // A number outside the table is still shown, so 9999 gives "システムのエラー番号 9999". Qt's kind is
        // not consulted once there is a number.
        return QStringLiteral("システムのエラー番号 %1").arg(e.errorNumber);
    }
    return deviceReason(e.device);
}

}  // namespace

// Gives code outside this file the conversion that is otherwise local to it, for the caption
// constants in the header.
QString caption(const char16_t* utf16) { return text(utf16); }

QString fileErrorText(const app::FileError& e) {
    QString sentence;
    for (const Sentence& s : kSentences) {
        // Skips a row when the fault differs, or when the row names an action and it is another
        // one. The optional is tested before it is read.
        if (s.fault != e.fault || (s.action && *s.action != e.action)) continue;
        sentence = text(s.text);
        break;
    }
    // Both values go into one arg call, which fills the markers in a single pass. With two chained
    // calls, a path that itself contains "%2" would have the second value written into it. The
    // limit is given in bytes and shown in units of 1048576, so 67108864 reads as 64.
    if (e.fault == FileFault::tooLarge)
        sentence = sentence.arg(e.path, QString::number(e.limit / (1024 * 1024)));
    else if (e.fault == FileFault::folderNotCreated)
        sentence = sentence.arg(e.path, e.folder);
    else if (e.fault == FileFault::codeType)
        sentence = sentence.arg(e.path, QString::number(e.codeType));
    else
        sentence = sentence.arg(e.path);
    // A missing file says all there is to say; the other faults give their reason.
    const bool plain = e.fault == FileFault::notFound && (e.errorNumber == 0 || e.errorNumber == ENOENT);
    // The faults listed here already say their whole reason in the sentence. Of those in the
    // table, unreadable, readFailed, notWritable and writeFailed go on to reasonOf, and so does
    // notFound when its number is something other than 0 or ENOENT, such as ENOTDIR for a path
    // that runs through a file.
    const QString reason = plain || e.fault == FileFault::folder || e.fault == FileFault::notAFile ||
                                   e.fault == FileFault::tooLarge || e.fault == FileFault::folderNotCreated ||
                                   e.fault == FileFault::notFontx || e.fault == FileFault::codeType
                               ? QString()
                               : reasonOf(e);
    if (!reason.isEmpty()) sentence += QStringLiteral(" (") + reason + QLatin1Char(')');
    // The full stop comes after the parentheses, which is why the table's sentences have none.
    // Callers can put another sentence straight after the result.
    return sentence + QStringLiteral("。");
}

// The line breaks stand only between errors, so one error gives a single line and an empty list an
// empty string.
QString fileErrorLines(const QList<app::FileError>& errors) {
    QStringList lines;
    for (const auto& e : errors) lines << fileErrorText(e);
    return lines.join(QLatin1Char('\n'));
}

// Empty when nothing was refused, so the result also tells whether there is anything to say.
QString refusedBatchText(const app::FontBatch& batch) {
    if (!batch.refusal) return {};
    return fileErrorText(*batch.refusal) + QStringLiteral("まとめて選んだフォントはどれも追加しませんでした。");
}

QString unicodeCodesWarning(const QString& file) {
    return QStringLiteral("\"%1\" のコードは Shift-JIS ではなく Unicode のようです。漢字はほとんど表示されません。")
        .arg(file);
}

namespace {

// One decimal, always with a point whatever the locale: 1572864 bytes give "1.5". The division is
// done in double because whole numbers would drop the fraction.
QString megabytes(qint64 bytes) { return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1); }

}  // namespace

QString largeStartTextQuestion(const QString& path, qint64 bytes) {
    return QStringLiteral(
               "テキスト \"%1\" は大きい (%2 メガバイト) ので、読み込みに時間がかかります。\r\n"
               "読み込みますか？\r\n"
               "[いいえ] ならデフォルトのテキストで始めます。ファイルはそのまま残ります。")
        .arg(path, megabytes(bytes));
}

// The path appears twice in the question; arg replaces both "%1" markers with the same value.
QString replaceLeftOutTextQuestion(const QString& path, qint64 bytes) {
    return QStringLiteral(
               "起動時に読み込まなかったテキスト \"%1\" (%2 メガバイト) を、表示中のテキストで上書きしますか？\r\n"
               "[いいえ] なら \"%1\" はそのまま残り、表示中のテキストは保存されません。")
        .arg(path, megabytes(bytes));
}

namespace {

// Empty when no file is kept, so both callers can append the result without asking. The name shown
// comes from unreadableCopyOf, which keeps the message tied to the rule for naming the copy.
QString keptSentence(const QString& kept) {
    if (kept.isEmpty()) return {};
    return QStringLiteral("元のファイルは終了時に %1 として残してから書き直します。")
        .arg(QDir::toNativeSeparators(app::unreadableCopyOf(kept)));
}

}  // namespace

QString unreadSettingsText(const app::FileError& error, const QString& kept) {
    return QStringLiteral("設定ファイルを読めませんでした。既定の設定で始めます。") + keptSentence(kept) +
           QLatin1Char('\n') + fileErrorText(error);
}

// The arg call is applied to the first part before the kept sentence is joined on, so a percent
// sign in the copy's name is not taken for a marker.
QString partlyReadSettingsText(const QString& file, const QString& kept) {
    return QStringLiteral(
               "設定ファイル %1 は書かれたとおりには読めませんでした (ヌル文字か壊れた文字があります)。"
               "読めたところから始めます。")
               .arg(QDir::toNativeSeparators(file)) +
           keptSentence(kept);
}

QString runningAloneText(const QString& problem) {
    return QStringLiteral(
               "この Dotscope は後から起動したものからファイルを受け取れません "
               "(受け渡し用のソケットが他のものに使われています: %1)")
        .arg(problem);
}

QString notUtf8NamesText(const QStringList& shown) {
    return QStringLiteral("次のファイル名は UTF-8 ではないため開けません (別のファイルを指してしまいます):\n") +
           shown.join(QLatin1Char('\n'));
}

// A null pointer is allowed: dynamic_cast then gives null and the general sentence is used. Types
// derived from bad_alloc count as lack of memory too. The exception's own what() text is left out,
// since it need not be Japanese.
QString unexpectedFailureText(const std::exception* failure) {
    if (dynamic_cast<const std::bad_alloc*>(failure))
        return QStringLiteral("メモリが足りないため、この操作を中止しました。");
    return QStringLiteral("思いがけない問題が起きたため、この操作を中止しました。");
}

namespace {

// A side of 0 means that side is not to be named: 300 and 0 give "幅 300 ドット", 300 and 280 give
// both. At least one must be set, because the last line names the height without testing it.
QString boxText(const app::ImportRefusal& r) {
    if (r.tooWide && r.tooHigh) return QStringLiteral("%1 × %2 ドット").arg(r.tooWide).arg(r.tooHigh);
    if (r.tooWide) return QStringLiteral("幅 %1 ドット").arg(r.tooWide);
    return QStringLiteral("高さ %1 ドット").arg(r.tooHigh);
}

}  // namespace

QString settingsMovedText(const QString& readFrom, const QString& savedTo) {
    return QStringLiteral("設定は読み取り専用のフォルダの %1 から読みました。これからは %2 に保存します")
        .arg(readFrom, savedTo);
}

QString settingsNotSavedText(const QList<app::FileError>& errors) {
    return QStringLiteral("設定を保存できませんでした。書けなかったファイルは前のままです。\n") +
           fileErrorLines(errors);
}

QString unstorablePathsText(const QStringList& shown) {
    return QStringLiteral("改行を含むパスは設定ファイルに書けないため、リストに保存しません: ") +
           shown.join(QStringLiteral(", "));
}

QString noMoreFramesText() { return QStringLiteral("これ以上サイズを追加できません。"); }

QString noProblemsText() { return QStringLiteral("表示できない文字はありません"); }

QString pictureNotSavedText(const app::FileError& error) {
    return QStringLiteral("画像を保存できませんでした。\n") + fileErrorText(error);
}

QString framebufferNotSavedText(const app::FileError& error) {
    return QStringLiteral("フレームバッファを保存できませんでした。\n") + fileErrorText(error);
}

QString recentFontGoneText() { return QStringLiteral("フォントファイルが見つかりません"); }

QString recentTextGoneText() { return QStringLiteral("テキストファイルが見つかりません"); }

// Any list other than kanji is named as ANK. The arg calls may be chained here because neither
// list name contains a percent sign.
QString deleteAllFontsQuestion(fontx::CodeType list, std::size_t count) {
    // The question as it always read, then which of the two lists it empties.
    return QStringLiteral("フォントリストから全て削除しますか？\n(%1のリスト、%2 個)")
        .arg(list == fontx::CodeType::kanji ? QStringLiteral("漢字フォント") : QStringLiteral("ANK フォント"))
        .arg(app::withThousands(static_cast<std::uint64_t>(count)));
}

QString otherInstanceSilentText(const QString& refusal) {
    return QStringLiteral("同じ設定ファイルの Dotscope が動いていますが、応答がありません。\n") + refusal;
}

// Gives an empty string for none. The switch has no default, so a compiler that checks enum
// switches can point out a newly added error without a sentence; the return after it serves values
// outside the enum.
QString importErrorText(const app::ImportRefusal& r, app::ImportKind kind) {
    using app::ImportError;
    const qint64 megabyte = 1024 * 1024;
    switch (r.error) {
    case ImportError::none:
        return {};
    case ImportError::unreadable:
        // With a file error at hand the sentence names the file and the cause; the general one is
        // for a source that has none to offer.
        if (r.fileError) return fileErrorText(*r.fileError);
        return QStringLiteral("読み込めるフォントファイルではありません。");
    case ImportError::damaged:
        return QStringLiteral("gzip で圧縮されたファイルですが、圧縮されたデータが壊れています。");
    // Whole megabytes, rounded down by the integer division: a limit of 268435456 bytes reads as
    // 256.
    case ImportError::inflatesTooLarge:
        return QStringLiteral(
                   "展開すると %1 メガバイトを超えます。ビットマップフォントとしては大きすぎるので読み込みません。")
            .arg(static_cast<qint64>(r.limit) / megabyte);
    case ImportError::noSuchFace:
        return QStringLiteral("このファイルにその番号のフェイスはありません。");
    case ImportError::sizeNeeded:
        return QStringLiteral("アウトラインフォントです。サイズを指定してください。");
    case ImportError::strikeNeeded:
        return QStringLiteral("サイズを選んでください (%1)。").arg(app::strikesText(r.strikes));
    case ImportError::noSuchStrike:
        return QStringLiteral("そのサイズのビットマップはありません (%1)。").arg(app::strikesText(r.strikes));
    case ImportError::sizeOutOfRange:
        return QStringLiteral("サイズは 1〜255 ドットです。");
    case ImportError::badName:
        return QStringLiteral("名前は半角英数字 8 文字までです。");
    // This sentence and the next both take the offending size from boxText but differ in advice:
    // here a smaller size may help, while glyphTooLarge rules the font out.
    case ImportError::cellTooLarge:
        return QStringLiteral("文字の枠が 255 ドットを超えます (%1)。サイズを小さくしてください。").arg(boxText(r));
    case ImportError::glyphTooLarge:
        return QStringLiteral(
                   "%1 のグリフがあります。FONTX2 の文字の枠は 255 ドットまでなので、このフォントからは作れません。")
            .arg(boxText(r));
    case ImportError::fontTooLarge:
        return QStringLiteral("フォントが大きすぎます (%1 バイト)。サイズを小さくしてください。")
            .arg(app::withThousands(r.fontBytes));
    case ImportError::memoryLimit:
        return QStringLiteral(
                   "このフォントを読むには %1 メガバイトより多くのメモリが要るので、読み込みを中止しました。")
            .arg(static_cast<qint64>(r.limit) / megabyte);
    case ImportError::noCell:
        return QStringLiteral("このフォントからは文字の枠が作れません。");
    // When otherKind is set the advice is to switch kinds, so the sentence names the opposite of
    // what was asked: a request for ANK is told that this is a Kanji font. Otherwise it names the
    // character set that was looked for, JIS X 0201 for ANK and JIS X 0208 for Kanji.
    case ImportError::noCharmap:
        if (r.otherKind)
            return kind == app::ImportKind::ank
                       ? QStringLiteral("漢字 (JIS X 0208) のフォントです。種類に「漢字」を選んでください。")
                       : QStringLiteral("半角 (JIS X 0201) のフォントです。種類に「ANK」を選んでください。");
        return QStringLiteral("作る文字を探せる文字コード表 (Unicode か %1) がありません。")
            .arg(kind == app::ImportKind::ank ? QStringLiteral("JIS X 0201") : QStringLiteral("JIS X 0208"));
    case ImportError::noGlyphs:
        return QStringLiteral("作る文字のグリフがひとつもありません。");
    case ImportError::cancelled:
        return QStringLiteral("中止しました。");
    }
    return {};
}

// The values must be passed in the order of the markers, since each arg call fills the lowest
// number left; the last call fills "%5" and "%6" together. Chaining works because only numbers and
// fixed words go in. The local text hides the helper of the same name.
QString importSummaryText(const app::ImportResult& r) {
    QString text = QStringLiteral("%1 × %2 ドット、%3の %4 ドット。元のフォントにない文字: %5 / %6")
                       .arg(r.width)
                       .arg(r.height)
                       .arg(r.fromStrike ? QStringLiteral("ビットマップ") : QStringLiteral("アウトライン"))
                       .arg(r.size)
                       .arg(app::withThousands(static_cast<std::uint64_t>(r.missing)),
                            app::withThousands(static_cast<std::uint64_t>(r.wanted)));
    // Mentioned only when something was cut off. The tail has its own "%1", filled before it is
    // appended.
    if (!r.clipped.empty()) text += QStringLiteral("、枠からはみ出して切れた文字: %1").arg(r.clipped.size());
    return text;
}

QString chooseSourceText() { return QStringLiteral("元のフォントを選んでください。"); }

QString readingSourceText() { return QStringLiteral("元のフォントを読んでいます..."); }

QString makingFontText() { return QStringLiteral("フォントを作っています..."); }

QString fontNotSavedText(const app::FileError& error) {
    return QStringLiteral("フォントを保存できませんでした。\n") + fileErrorText(error);
}

QString noKanjiFontText() { return QStringLiteral("漢字フォントが選ばれていません。"); }

QString notAKanjiFontText(const QString& path) {
    return QStringLiteral("\"%1\" は漢字フォントではありません。").arg(path);
}

QString subsetOverSourceText() {
    return QStringLiteral("元の漢字フォントには上書きできません。別の名前を選んでください。");
}

QString subsetNotSavedText(const app::FileError& error) {
    return QStringLiteral("サブセットを保存できませんでした。\n") + fileErrorText(error);
}

// The file name goes in together with the numbers in one call, so a percent sign in it stays as it
// is. The count of missing codes is filled into its own piece first, for the same reason, and left
// out when there are none.
QString subsetSavedText(const QString& fileName, const app::Subset& subset) {
    QString text = QStringLiteral("%1: %2 コード、%3 バイト (元は %4 バイト)")
                       .arg(fileName, app::withThousands(subset.kept), app::withThousands(subset.font.size()),
                            app::withThousands(subset.sourceBytes));
    if (!subset.missing.empty())
        text += QStringLiteral("、フォントにないコード %1 個").arg(app::withThousands(subset.missing.size()));
    return text;
}

}  // namespace dotscope::ui

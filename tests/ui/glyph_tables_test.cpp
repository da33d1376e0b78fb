// The glyph tables in the real window: the Kanji table paged by its scroll
// bar, its keys and its code field; tables too large for their panes
// scrolled; the tooltip over a cell; a page of a real font against
// dotscope-render's.

#include "window_fixture.h"

#include "fontx/fontx_io.h"
#include "lcd/glyph_table.h"

#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QToolTip>

#include <filesystem>

namespace dotscope::ui::test {
namespace {

class GlyphTablesTest : public WindowTest {
protected:
    GlyphTableView& kanji() const { return *find<GlyphTableView>("pbKanji_base"); }
    GlyphTableView& ank() const { return *find<GlyphTableView>("pbAnk_base"); }
    QLineEdit& codeField() const { return *find<QLineEdit>("edKanjiCode"); }
    QScrollBar& bar(const char* name) const { return *find<QScrollBar>(name); }
    void key(Qt::Key k) { QTest::keyClick(&kanji(), k); }
    void type(const QString& text) {
        codeField().setFocus();
        codeField().selectAll();
        QTest::keyClicks(&codeField(), text);
        QTest::keyClick(&codeField(), Qt::Key_Return);
    }
    // The tooltip the table shows over a point, as the window system asks for it.
    static QString toolTip(GlyphTableView& table, QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, table.mapToGlobal(at));
        QApplication::sendEvent(&table, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

// Blocks with gaps between them: 0x81FD-0x823F and 0x84BF-0x889E hold no code.
const std::initializer_list<fontx::CodeRange> kGappedBlocks = {{0x8140, 0x81FC}, {0x8240, 0x84BE}, {0x889F, 0x9FFC}};

TEST_F(GlyphTablesTest, TheKanjiTablePagesThroughTheFontByBarKeysAndTypedCodes) {
    open();
    const QString k = write("k.fnt", dotscope::test::kanjiFont(16, 16, kGappedBlocks));
    openFonts({k});
    settle();
    const fontx::FontxFile font(dotscope::test::kanjiFont(16, 16, kGappedBlocks));
    // The first page is the table as it always was.
    EXPECT_EQ(kanji().topCode(), 0x8B40);
    EXPECT_EQ(codeField().text(), utf8("8B40"));
    EXPECT_TRUE(sameBitmap(kanji().table(), lcd::drawGlyphTable(font, lcd::kKanjiTable, 0x8B40)));

    // The pane (64 pixels at a first run) shows four whole rows of 16 dots: a page is four rows.
    key(Qt::Key_PageDown);
    EXPECT_EQ(kanji().topCode(), 0x8B80);
    key(Qt::Key_PageUp);
    EXPECT_EQ(kanji().topCode(), 0x8B40);
    key(Qt::Key_Home);
    EXPECT_EQ(kanji().topCode(), 0x8140);
    EXPECT_EQ(bar("sbKanjiRows").value(), 0);
    EXPECT_TRUE(dotscope::test::glyphAt(kanji().table(), font, 0x8140, 0, 0, lcd::kBlack));
    // Rows holding no code of the font are passed over.
    type(utf8("81F0"));
    key(Qt::Key_Down);
    EXPECT_EQ(kanji().topCode(), 0x8240);
    EXPECT_EQ(codeField().text(), utf8("8240"));
    EXPECT_TRUE(dotscope::test::glyphAt(kanji().table(), font, 0x8240, 0, 0, lcd::kBlack));
    // The last page ends with the font's last row.
    key(Qt::Key_End);
    EXPECT_EQ(kanji().topCode(), 0x9FC0);
    EXPECT_EQ(bar("sbKanjiRows").value(), bar("sbKanjiRows").maximum());

    // A typed code brings its row to the top; one in a gap, the next row of the
    // font; what is no code leaves the table where it was.
    struct Typed {
        const char* text;
        std::int64_t top;
    } typed[] = {{"8245", 0x8240}, {"0x889f", 0x8890}, {"8600", 0x8890},
                 {"zz", 0x8890},   {"12345", 0x8890},  {"8140", 0x8140}};
    for (const auto& t : typed) {
        type(utf8(t.text));
        EXPECT_EQ(kanji().topCode(), t.top) << t.text;
        EXPECT_EQ(codeField().text(), QStringLiteral("%1").arg(t.top, 4, 16, QLatin1Char('0')).toUpper()) << t.text;
        EXPECT_EQ(bar("sbKanjiRows").value(), lcd::GlyphTablePages(font.blocks(), 0x8B40).rowOf(t.top)) << t.text;
    }
    // The bar pages as the keys do, and the page drawn follows it.
    bar("sbKanjiRows").triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(kanji().topCode(), 0x8180);
    EXPECT_TRUE(dotscope::test::glyphAt(kanji().table(), font, 0x8180, 0, 0, lcd::kBlack));

    // A new selection starts again at the first page.
    clickEntry("lboxFontKanji", 0);
    EXPECT_EQ(kanji().topCode(), 0x8B40);
    EXPECT_TRUE(prompts.notices.empty());
}

// The code field covers no glyph: with the rows wider than a narrow pane it
// lies below them, beside the bar across, and the top row runs up to the
// bar beside it; with rows that fit, it stands beside their ends.
TEST_F(GlyphTablesTest, TheCodeFieldCoversNoGlyph) {
    open();
    for (const std::uint8_t dots : std::initializer_list<std::uint8_t>{16, 24, 32}) {
        const std::string name = "k" + std::to_string(dots) + ".fnt";
        openFonts({write(name, dotscope::test::solidKanjiFont(dots, dots, {{0x8140, 0x9FFC}}))});
        settle();
        const QRect field = codeField().geometry();
        ASSERT_TRUE(codeField().isVisible()) << +dots;
        for (const QPoint corner : {field.topLeft(), field.topRight(), field.bottomLeft(), field.bottomRight()})
            EXPECT_FALSE(kanji().codeAt(corner)) << +dots << ": a cell under the field";
        const bool wide = 16 * dots > kanji().width() - bar("sbKanjiRows").width() - field.width();
        // The top row's last cell shown lies against the bar, not against the field.
        // Rows that fit end before the field.
        if (wide) {
            EXPECT_TRUE(kanji().codeAt(QPoint(std::min(bar("sbKanjiRows").x(), 16 * dots) - 1, 1))) << +dots;
        } else {
            EXPECT_EQ(kanji().codeAt(QPoint(16 * dots - 1, 1)), 0x8B4F) << +dots;
        }
    }
}

// The 24- and 32-dot fonts: every cell can be scrolled to, none is cut off
// for good.
TEST_F(GlyphTablesTest, TablesLargerThanTheirPanesScrollToEveryCell) {
    open();
    const QString k = write("k32.fnt", dotscope::test::solidKanjiFont(32, 32, {{0x8140, 0x9FFC}}));
    const QString a = write("a32.fnt", dotscope::test::ankFont(16, 32));
    openFonts({k, a});
    settle();

    // ANK: 512 x 256 dots in a pane smaller both ways.
    QScrollBar& down = bar("sbAnkRows");
    QScrollBar& across = bar("sbAnkColumns");
    ASSERT_TRUE(down.isVisible());
    ASSERT_TRUE(across.isVisible());
    EXPECT_EQ(down.maximum(), ank().table().height - (ank().height() - across.height()));
    EXPECT_EQ(across.maximum(), ank().table().width - (ank().width() - down.width()));
    down.setValue(down.maximum());
    across.setValue(across.maximum());
    // The last cell, code 255, now shows at the bottom right of the cells.
    const QPoint corner(ank().width() - down.width() - 1, ank().height() - across.height() - 1);
    EXPECT_EQ(ank().codeAt(corner), 255);
    const QImage shown = ank().shownImage();
    const lcd::Bitmap& table = ank().table();
    EXPECT_EQ(shown.pixel(corner) & 0xFFFFFF, table.at(table.width - 1, table.height - 1) & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, table.at(across.value(), down.value()) & 0xFFFFFF);

    // Kanji: sixteen cells of 32 dots across, scrolled sideways; rows by the row bar.
    QScrollBar& kanjiAcross = bar("sbKanjiColumns");
    ASSERT_TRUE(kanjiAcross.isVisible());
    kanjiAcross.setValue(kanjiAcross.maximum());
    EXPECT_EQ(kanji().codeAt(QPoint(bar("sbKanjiRows").x() - 1, 1)), 0x8B4F);
    EXPECT_EQ(kanji().table().height, 4 * 32);  // never fewer rows than the table always had

    // Smaller fonts fit: no bars, the table as before.
    openFonts({ank8x16("a8.fnt")});
    settle();
    EXPECT_FALSE(bar("sbAnkRows").isVisible());
    EXPECT_FALSE(bar("sbAnkColumns").isVisible());
    EXPECT_EQ(ank().codeAt(QPoint(0, 0)), 0);
}

TEST_F(GlyphTablesTest, TooltipsNameTheCodeAndTheCharacterItStandsFor) {
    open();
    openFonts({write("k.fnt", dotscope::test::kanjiFont(16, 16, kGappedBlocks)), ank8x16("a.fnt")});
    settle();
    type(utf8("8890"));
    struct Cell {
        GlyphTableView* table;
        QPoint at;
        const char* tip;
    } cells[] = {
        {&kanji(), {15 * 16 + 3, 5}, "889F  亜 (U+4E9C)"},
        {&kanji(), {0, 0}, "8890  (文字なし)"},  // no character in the code page
        {&ank(), {1 * 8 + 2, 2 * 16 + 3}, "41  A (U+0041)"},
        {&ank(), {28 * 8, 2 * 16}, "5C  ¥ (U+00A5)"},  // JIS X 0201, not the backslash
        {&ank(), {17 * 8, 5 * 16}, "B1  ｱ (U+FF71)"},
        {&ank(), {0, 1 * 16}, "20  空白 (U+0020)"},
        {&ank(), {3, 3}, "00  (文字なし)"},
        {&ank(), {32 * 8 + 4, 4}, ""},  // beside the table
    };
    for (const auto& c : cells) EXPECT_EQ(c.table->toolTipAt(c.at), utf8(c.tip)) << c.tip;
    // And shown as such when the window system asks for a tooltip there.
    EXPECT_EQ(toolTip(kanji(), cells[0].at), utf8(cells[0].tip));
}

// The window and dotscope-render draw a page alike: the same kernel, the same
// first code.
TEST_F(GlyphTablesTest, AKanjiPageOfARealFontIsWhatDotscopeRenderDrawsFromThatCode) {
    const auto fonts = dotscope::test::sharedFonts();
    if (fonts.empty()) GTEST_SKIP() << "ILGZ24XB.FNT: " << dotscope::test::kNoSharedFonts;
    std::filesystem::path chosen;
    for (const auto& f : fonts)
        if (f.filename() == "ILGZ24XB.FNT") chosen = f;
    if (chosen.empty()) GTEST_SKIP() << "ILGZ24XB.FNT is not among the shared fonts";
    open();
    openFonts({QString::fromStdString(chosen.string())});
    settle();
    type(utf8("9A50"));
    ASSERT_EQ(kanji().topCode(), 0x9A50);
    const lcd::Bitmap& page = kanji().table();

    const QString png = path("table.png");
    QProcess render;
    render.start(QStringLiteral(DOTSCOPE_RENDER_EXECUTABLE),
                 {QStringLiteral("table"), QString::fromStdString(chosen.string()), QStringLiteral("--start"),
                  QStringLiteral("0x9A50"), QStringLiteral("-o"), png});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(page.width, 4 * 24));
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ASSERT_EQ(drawn.pixel(x, y) & 0xFFFFFF, page.at(x, y) & 0xFFFFFF) << x << "," << y;
}

}  // namespace
}  // namespace dotscope::ui::test

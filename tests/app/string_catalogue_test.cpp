// Catalogues of a firmware's texts in the three forms they come in.

#include "app/string_catalogue.h"

#include <gtest/gtest.h>

#include <vector>

namespace dotscope {
namespace {

using app::CatalogueFormat;

// One entry as readCatalogue should return it. The line counts from 1 over the whole file,
// comments and blank lines included, and is the one where the entry begins: MENU_START is expected
// at 6, its msgctxt, not at 5, the comment ahead of it.
struct Expected {
    const char* key;
    const char* text;
    const char* box;
    int line;
};

TEST(StringCatalogue, EachFormReadsAsItsToolsWriteIt) {
    struct Case {
        const char* what;
        CatalogueFormat format;
        const char* bytes;
        // Compared by position, so the order in which the file gives them matters: B stays ahead
        // of A in the JSON case.
        std::vector<Expected> entries;
    } cases[] = {
        {"tab-separated, with comments, blank lines, CR LF and escapes",
         CatalogueFormat::tabSeparated,
         "# menu\r\nSTART\tはじめる\r\n\nTWO\t1\\n2\\t3\\\\4\nSPACE\t  a b \n",
         {{"START", "はじめる", "", 2}, {"TWO", "1\n2\t3\\4", "", 4}, {"SPACE", "  a b ", "", 5}}},
        {"JSON texts and boxes, in the file's order",
         CatalogueFormat::json,
         "{\n  \"B\": {\"text\": \"下\", \"box\": \"128x16\"},\n  \"A\": \"上\\n二\"\n}\n",
         {{"B", "下", "128x16", 2}, {"A", "上\n二", "", 3}}},
        {"PO: the header skipped, msgctxt the key, an empty msgstr the msgid, strings continued",
         CatalogueFormat::po,
         "msgid \"\"\nmsgstr \"\"\n\"Language: ja\\n\"\n\n"
         "#: menu.c:10\nmsgctxt \"MENU_START\"\nmsgid \"Start\"\nmsgstr \"はじ\"\n\"める\"\n\n"
         "msgid \"Quit\"\nmsgstr \"\"\n\n#, fuzzy\nmsgctxt \"Q\"\nmsgid \"a\\\"b\"\nmsgstr \"c\\nd\"\n",
         {{"MENU_START", "はじめる", "", 6}, {"Quit", "Quit", "", 11}, {"Q", "c\nd", "", 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto catalogue = app::readCatalogue(QByteArray(c.bytes), c.format);
        // The message is streamed only when the assertion fails, which is when there is an error
        // to dereference.
        ASSERT_TRUE(catalogue.ok()) << catalogue.error->toStdString();
        // Must stop the test on a difference, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(catalogue.entries.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const auto& got = catalogue.entries[i];
            EXPECT_EQ(got.key.toStdString(), c.entries[i].key);
            EXPECT_EQ(got.text.toStdString(), c.entries[i].text);
            EXPECT_EQ(got.box.toStdString(), c.entries[i].box);
            EXPECT_EQ(got.line, c.entries[i].line) << got.key.toStdString();
        }
    }
}

TEST(StringCatalogue, WhatCannotBeReadIsRefusedWithItsLine) {
    struct Case {
        CatalogueFormat format;
        const char* bytes;
        const char* error;
    } cases[] = {
        {CatalogueFormat::tabSeparated, "A\tok\nno tab here\n", "line 2: no key and tab"},
        {CatalogueFormat::tabSeparated, "A\tbad \\q\n", "line 1: an escape other than"},
        {CatalogueFormat::tabSeparated, "A\t\xFF\xFE\n", "not UTF-8"},
        {CatalogueFormat::json, "{\"A\": 3}", "\"A\" is neither a text"},
        {CatalogueFormat::json, "[\"A\"]", "no object"},
        {CatalogueFormat::json, "{\n\"A\": \"x\",\n", "line 3:"},
        {CatalogueFormat::po, "msgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"x\"\n", "line 2: plural forms"},
        {CatalogueFormat::po, "msgid \"a\"\n\nmsgstr \"b\"\n", "line 1: msgid without msgstr"},
        {CatalogueFormat::po, "msgid \"a\"\nmsgstr b\n", "line 2: a keyword and a quoted string"},
    };
    for (const auto& c : cases) {
        const auto catalogue = app::readCatalogue(QByteArray(c.bytes), c.format);
        // Ends the test if the bytes were accepted, because the next check dereferences the error.
        ASSERT_FALSE(catalogue.ok()) << c.bytes;
        EXPECT_NE(catalogue.error->toStdString().find(c.error), std::string::npos)
            << catalogue.error->toStdString() << " / " << c.error;
    }
    EXPECT_EQ(app::catalogueFormatOf(QStringLiteral("ja.po")), CatalogueFormat::po);
    // The extension counts in capitals too.
    EXPECT_EQ(app::catalogueFormatOf(QStringLiteral("UI.JSON")), CatalogueFormat::json);
    EXPECT_EQ(app::catalogueFormatOf(QStringLiteral("ui.tsv")), CatalogueFormat::tabSeparated);
}

}  // namespace
}  // namespace dotscope

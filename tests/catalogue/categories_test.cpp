#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "catalogue/categories.h"
#include "test_support.h"

using namespace quantora;

TEST(CategoryKeyOf, MapsBothLanguagesExactly) {
    EXPECT_EQ(CategoryKeyOf(QString::fromUtf8("Küche")), "kitchen");
    EXPECT_EQ(CategoryKeyOf("Kitchen"), "kitchen");
    EXPECT_EQ(CategoryKeyOf("kitchen"), "");
    EXPECT_EQ(CategoryKeyOf(QString::fromUtf8("Länge (Meter, m)")), "length");
    EXPECT_EQ(CategoryKeyOf(QString::fromUtf8("Electrical Resistance (Ohm, Ω)")), "electricalresistance");
    EXPECT_EQ(BuiltinDisplayTexts(true).size(), 33);
    EXPECT_EQ(BuiltinDisplayTexts(false).last(), "Amount of Substance (Mol)");
    EXPECT_EQ(MainWindowKeyOf("MyUnits"), "myunits");
    EXPECT_EQ(DialogKeyOf("MyUnits"), "MyUnits");
    EXPECT_EQ(DialogKeyOf("Kitchen"), "kitchen");
}

TEST(UserCategories, ListsFilesThatAreNoBuiltinKey) {
    QTemporaryDir tmp;
    const QString units = tmp.filePath("Units");
    EXPECT_TRUE(UserCategories(units).isEmpty());
    QDir().mkpath(units);
    for (const char *name : {"Length.txt", "MyUnits.txt", "Notes.doc", "A.TXT"})
        test::writeBytes(QDir(units).filePath(name), "");
    QDir().mkpath(QDir(units).filePath("folder.txt"));
    EXPECT_EQ(UserCategories(units), QStringList({"A.TXT", "MyUnits"}));
}

TEST(WideReplace, IsCaseSensitiveAndNonOverlapping) {
    EXPECT_EQ(WideReplace("a.txt.txt", ".txt", ""), "a");
    EXPECT_EQ(WideReplace("A.TXT", ".txt", ""), "A.TXT");
    EXPECT_EQ(WideReplace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(WideReplace("abc", "", "x"), "abc");
}

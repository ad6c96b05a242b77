#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>
#include <sys/stat.h>

#include "cli/cli.h"
#include "settings/configuration.h"
#include "test_support.h"

using namespace quantora;

namespace {

// The bytes of a literal, NUL characters included.
template <std::size_t N> QByteArray raw(const char (&text)[N]) { return QByteArray(text, N - 1); }

class Cli : public ::testing::Test {
protected:
    int run(std::vector<std::string> args, const QString &programFolder = QString()) {
        out.str("");
        err.str("");
        return RunCli(args, out, err, (programFolder.isEmpty() ? tmp.path() : programFolder).toStdString(),
                      tmp.path().toStdString());
    }
    QTemporaryDir tmp;
    // Never the files of whoever runs the tests.
    test::ScopedEnvironment env{{"XDG_DATA_HOME", tmp.filePath("home/data")},
                                {"XDG_CONFIG_HOME", tmp.filePath("home/config")}};
    std::ostringstream out, err;
};

TEST_F(Cli, EvalPrintsFormattedValuesAndExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int rc;
        const char *out;
    } cases[] = {
        {{"eval", "1/3"}, 0, "1/3\n"},
        {{"eval", "1/3", "--no-fractions"}, 0, "0.333333\n"},
        {{"--separator", ",", "eval", "1.5"}, 0, "1,5\n"},
        {{"eval", "--", "-5"}, 0, "-5\n"},
        {{"eval", "-5"}, 0, "-5\n"},
        {{"eval", "-(2)*3"}, 0, "-6\n"},
        {{"eval", "2*PI", "--precision", "10"}, 0, "6.283185307\n"},
        {{"eval", "1234.5678", "--format", "scientific"}, 0, "1.23457E+003\n"},
        {{"eval", "2,5", "--format", "fixed", "--digits", "2"}, 0, "2.50\n"},
        {{"eval", "sin\xC2\xB0(30)"}, 0, "0.5\n"},
        {{"eval", ""}, 1, ""},
        {{"eval", "abc"}, 1, ""},
        {{"eval", "PIPI"}, 3, ""},
        {{"eval", "FAK(1755)"}, 3, ""},
        {{"eval"}, 2, ""},
        {{"eval", "1", "--format", "odd"}, 2, ""},
        {{"eval", "1", "--bogus"}, 2, ""},
        {{}, 2, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.args), c.rc) << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(out.str(), c.out) << (c.args.size() > 1 ? c.args[1] : "");
    }
    run({"eval", "abc"});
    EXPECT_EQ(err.str(), "not a value: abc\n");
    run({"eval", "PIPI"});
    EXPECT_EQ(err.str(), "'PIPI' is not a valid floating point value\n");
    run({"eval", "FAK(1755)"});
    EXPECT_EQ(err.str(), "Floating point overflow\n");
}

TEST_F(Cli, CategoriesFollowTheMarkerFilesAndListUserCategories) {
    ASSERT_EQ(run({"categories"}), 0);
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "length\tLength (Metre, m)");
    // A folder named "de" is no marker.
    ASSERT_TRUE(QDir().mkdir(tmp.filePath("de")));
    run({"categories"});
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "length\tLength (Metre, m)");
    ASSERT_TRUE(QDir().rmdir(tmp.filePath("de")));
    test::writeBytes(tmp.filePath("de"), "");
    run({"categories"});
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "length\tL\xC3\xA4nge (Meter, m)");
    run({"categories", "--lang", "en"});
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "length\tLength (Metre, m)");
    QDir().mkpath(tmp.filePath("Units"));
    test::writeBytes(tmp.filePath("Units/MyStuff.txt"), "\xEF\xBB\xBF"
                                                        "Thing\tt\tG\t2\r\n");
    run({"categories"});
    EXPECT_NE(out.str().find("\nmystuff\tMyStuff\n"), std::string::npos);
    EXPECT_EQ(run({"units", "mystuff"}), 0);
    EXPECT_EQ(out.str(), "0\tThing\tt\tG\t2\n");
}

TEST_F(Cli, UserCategoriesOfAnyNameListAndLoadUnderTheKeyTheListShows) {
    QDir().mkpath(tmp.filePath("Units"));
    for (const char *name : {"W\xC3\xA4hrung.txt", "\xE8\xB4\xA7\xE5\xB8\x81.txt", "A.TXT"})
        test::writeBytes(QDir(tmp.filePath("Units")).filePath(QString::fromUtf8(name)), "\xEF\xBB\xBF"
                                                                                        "Coin\tc\tG\t2\r\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.filePath("Units/pipe.txt")).constData(), 0600), 0);
    ASSERT_EQ(run({"categories"}), 0);
    const std::string listed = out.str();
    EXPECT_NE(
        listed.find(
            "\na\tA\nw\xC3\xA4hrung\tW\xC3\xA4hrung\n\xE8\xB4\xA7\xE5\xB8\x81\t\xE8\xB4\xA7\xE5\xB8\x81\n"),
        std::string::npos)
        << listed;
    EXPECT_EQ(listed.find("pipe"), std::string::npos);
    EXPECT_EQ(err.str(), "The category \"pipe\" cannot be loaded from \"" +
                             tmp.filePath("Units/pipe.txt").toStdString() +
                             "\". It is not a regular file.\n");
    for (const char *key : {"a", "w\xC3\xA4hrung", "W\xC3\xA4hrung", "\xE8\xB4\xA7\xE5\xB8\x81"}) {
        EXPECT_EQ(run({"units", key}), 0) << key << err.str();
        EXPECT_EQ(out.str(), "0\tCoin\tc\tG\t2\n") << key;
    }
    EXPECT_EQ(run({"units", "pipe"}), 2);
}

TEST_F(Cli, AnInstalledProgramReadsTheUsersOwnFoldersAndAPortableOneItsOwn) {
    const QString program = tmp.filePath("bin");
    QDir().mkpath(program);
    test::writeBytes(tmp.filePath("home/data/quantora/Units/Mine.txt"), "\xEF\xBB\xBF"
                                                                        "Rod\tr\tOld\t5\r\n");
    ConfigurationValues v;
    v.options.rb_dsys = false;
    v.options.rb_dcomma = true;
    QDir().mkpath(tmp.filePath("home/config/quantora"));
    SaveConfigurationFile(tmp.filePath("home/config/quantora/Auto.qcf"), v);
    EXPECT_EQ(run({"units", "mine"}, program), 0);
    EXPECT_EQ(out.str(), "0\tRod\tr\tOld\t5\n");
    EXPECT_EQ(run({"eval", "1.5"}, program), 0);
    EXPECT_EQ(out.str(), "1,5\n");

    // Files beside the program make it portable, and then only they count.
    test::writeBytes(program + "/Units/Other.txt", "\xEF\xBB\xBF"
                                                   "Pole\tp\tOld\t5\r\n");
    run({"categories"}, program);
    EXPECT_NE(out.str().find("\nother\tOther\n"), std::string::npos);
    EXPECT_EQ(out.str().find("mine"), std::string::npos);
    EXPECT_EQ(run({"eval", "1.5"}, program), 0);
    EXPECT_EQ(out.str(), "1.5\n");
}

TEST_F(Cli, ConvertAndTable) {
    EXPECT_EQ(run({"convert", "temperature", "0", "Celsius", "Fahrenheit"}), 0);
    EXPECT_EQ(out.str(), "32\n");
    EXPECT_EQ(run({"convert", "length", "1", "16", "Metre", "--auto-prefix"}), 0);
    EXPECT_EQ(out.str(), "1.60934\tk Kilo (*1000)\n");
    EXPECT_EQ(run({"convert", "length", "1", "Metre", "Metre", "--auto-prefix"}), 0);
    EXPECT_EQ(out.str(), "1\tNo Prefix\n");
    EXPECT_EQ(run({"convert", "length", "1", "Nope", "Metre"}), 2);
    EXPECT_EQ(run({"convert", "nosuch", "1", "0", "0"}), 2);
    EXPECT_EQ(run({"convert", "length", "x", "0", "0"}), 1);
    EXPECT_EQ(run({"table", "temperature", "100", "Celsius"}), 0);
    std::istringstream lines(out.str());
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, "0\t100\t\tCelsius\t\xC2\xB0"
                     "C\tScales");
    EXPECT_EQ(run({"table", "length", "1000", "Metre", "--auto-prefix"}), 0);
    EXPECT_NE(out.str().find("6\t1\tk Kilo (*1000)\tMetre\tm\tMetric\n"), std::string::npos);
}

TEST_F(Cli, UnreadableUserFileIsReportedAndBuiltinUnitsStillPrinted) {
    QDir().mkpath(tmp.filePath("Units"));
    test::writeBytes(tmp.filePath("Units/temperature.txt"), "+/v8-+\x80");
    EXPECT_EQ(run({"units", "temperature"}), 0);
    EXPECT_EQ(err.str(), "Invalid UTF7\r\nThe file \"" + tmp.filePath("Units/temperature.txt").toStdString() +
                             "\" cannot be read in line 1.\n");
    EXPECT_NE(out.str().find("\tKelvin\t"), std::string::npos);
}

TEST_F(Cli, NumberOptionsComeFromTheConfigurationAndFlagsOverrideThem) {
    ConfigurationValues v;
    v.options.style = NumberStyle::Fixed;
    v.options.fixedDigits = "10";
    v.options.decimals = "2";
    v.options.fractions = false;
    v.options.decimal = DecimalChoice::Comma;
    const QString file = tmp.filePath("mine.qcf");
    SaveConfigurationFile(file, v);
    EXPECT_EQ(run({"eval", "1/3", "--config", file.toStdString()}), 0);
    EXPECT_EQ(out.str(), "0,33\n");
    EXPECT_EQ(run({"eval", "1/3", "--config", file.toStdString(), "--separator", ".", "--digits", "4"}), 0);
    EXPECT_EQ(out.str(), "0.3333\n");
    EXPECT_EQ(run({"eval", "1/3"}), 0);
    EXPECT_EQ(out.str(), "1/3\n");

    // Without --config the start configuration beside the program applies, as in the program.
    v.options.autoPrefix = true;
    SaveConfigurationFile(tmp.filePath("Auto.qcf"), v);
    EXPECT_EQ(run({"convert", "length", "1500", "Metre", "Metre"}), 0);
    EXPECT_EQ(out.str(), "1,50\tk Kilo (*1000)\n");
    EXPECT_EQ(run({"eval", "1", "--config", tmp.filePath("missing.qcf").toStdString()}), 2);
}

TEST_F(Cli, ConfigurationThatCannotBeLoadedIsReported) {
    const QString binary = tmp.filePath("binary.qcf");
    test::writeBytes(binary, raw("\0\x01\0\x02[OPCH]\r\ncb_bruch=0\r\n"));
    const QString missing = tmp.filePath("missing.qcf");
    struct Case {
        QString file;
        const char *cause;
    } cases[] = {
        {binary, "The file is not a text file."},
        {missing, "No such file or directory"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run({"eval", "1/3", "--config", c.file.toStdString()}), 2) << c.cause;
        EXPECT_EQ(out.str(), "") << c.cause;
        EXPECT_EQ(err.str(), "Cannot open file \"" + c.file.toStdString() + "\". " + c.cause + "\n");
    }

    // The start configuration beside the program, too, when it exists.
    EXPECT_EQ(run({"eval", "1/3"}), 0);
    test::writeBytes(tmp.filePath("Auto.qcf"), raw("[OPCH]\r\ncb_bruch=0\0\r\n"));
    EXPECT_EQ(run({"eval", "1/3"}), 2);
    EXPECT_EQ(err.str(), "Cannot open file \"" + tmp.filePath("Auto.qcf").toStdString() +
                             "\". The file is not a text file.\n");
}

} // namespace

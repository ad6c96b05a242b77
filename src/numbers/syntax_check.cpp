#include "syntax_check.h"

#include <algorithm>
#include <climits>

#include "evaluator.h"
#include "text_utils.h"

namespace quantora {

namespace {

struct Rule {
    std::string find;
    std::string by;
};

std::vector<TextReplacer> buildRules() {
    const std::string deg(1, static_cast<char>(0xB0));
    std::vector<Rule> r = {{")-", ")+"}, {"SQINCH", "Z"}, {"CUINCH", "Z"}, {"INCH", "Z"}, {"PI", "Z"},
                           {"(", "1"},   {")", "Z"},      {"E-", "0"},     {"E", "0"}};
    for (const std::string &f :
         {"ARCTAN" + deg,        "ARCSIN" + deg,        "ARCCOS" + deg,      std::string("ARCTAN"),
          std::string("ARCSIN"), std::string("ARCCOS"), std::string("SQRT"), "SIN" + deg,
          "COS" + deg,           "TAN" + deg,           std::string("SIN"),  std::string("COS"),
          std::string("TAN"),    std::string("ABS"),    std::string("EXP"),  std::string("FAK"),
          std::string("INT"),    std::string("LN"),     std::string("LG"),   std::string("LB")})
        r.push_back({f, "1"});
    r.push_back({"0", "1"});
    for (char d = '2'; d <= '9'; ++d)
        r.push_back({std::string(1, d), "1"});
    for (const char *op : {"/", "*", "+"})
        r.push_back({op, "0"});
    r.push_back({"-", "10"});
    for (const char *op : {"^", ",", "."})
        r.push_back({op, "0"});
    std::vector<TextReplacer> replacers;
    for (const Rule &rule : r)
        replacers.emplace_back(rule.find, rule.by, false);
    return replacers;
}

const std::vector<TextReplacer> &rules() {
    static const std::vector<TextReplacer> r = buildRules();
    return r;
}

} // namespace

int CountOccurrences(std::string_view text, char c) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

bool CheckFactorSyntax(std::string_view text) {
    if (text.empty()) return false;
    if (CountOccurrences(text, '(') != CountOccurrences(text, ')')) return false;
    std::string w(text);
    for (const TextReplacer &r : rules())
        w = r.apply(w);
    w = "0" + w + "0";
    if (w.find("Z1") != std::string::npos) return false;
    std::replace(w.begin(), w.end(), 'Z', '1');
    if (w.find("00") != std::string::npos) return false;
    return std::all_of(w.begin(), w.end(), [](char c) { return c == '0' || c == '1'; });
}

bool CheckTermPair(std::string_view text) {
    std::string w = AsciiUpper(text);
    std::replace(w.begin(), w.end(), 'X', '1');
    TStrArray parts;
    if (SplitText(parts, "&", w) != 2) return false;
    return CheckFactorSyntax(parts[0]) && CheckFactorSyntax(parts[1]);
}

bool IsPlainNumber(std::string_view text, char decimalSeparator) {
    long double v;
    return ParseNumber(text, decimalSeparator, v);
}

bool ParseIntegerText(std::string_view text, int &value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

bool IsIntegerText(std::string_view text) {
    int v;
    return ParseIntegerText(text, v);
}

namespace {

// The rewrite "E-([0-9]+)" -> "*10^(-$1)" by hand: the library's regex engine recurses once
// per matched digit, so a long run of digits in a typed value or a user file overflows the stack.
std::string rewriteNegativeExponents(const std::string &s) {
    std::string out;
    out.reserve(s.size() + 16);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == 'E' && i + 2 < s.size() && s[i + 1] == '-' && digit(s[i + 2])) {
            std::size_t j = i + 2;
            while (j < s.size() && digit(s[j]))
                ++j;
            out += "*10^(-";
            out.append(s, i + 2, j - i - 2);
            out += ')';
            i = j;
        } else {
            out += s[i++];
        }
    }
    return out;
}

} // namespace

std::string RewriteExponents(const std::string &text) {
    std::string s = text;
    if (s.find("E-") != std::string::npos) s = rewriteNegativeExponents(s);
    if (s.find('E') != std::string::npos) s = ReplaceAllText(s, "E", "*10^", false);
    return s;
}

} // namespace quantora

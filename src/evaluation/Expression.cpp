#include "evaluation/Expression.h"

#include "common/Numbers.h"

#include <cmath>

namespace zrv {

namespace {

// Recursive descent over the text:
//   sum     := product (("+" | "-") product)*
//   product := unary (("*" | "/") unary)*
//   unary   := ("+" | "-") unary | primary
//   primary := number | "(" sum ")"
class Parser {
public:
    // With `arithmetic` off only the form counts: division by zero and
    // overflow are not failures.
    Parser(const QString& text, bool arithmetic) : s_(text), arithmetic_(arithmetic) {}

    std::optional<double> run() {
        skipBlanks();
        if (pos_ == s_.size()) return std::nullopt;
        const std::optional<double> v = sum();
        skipBlanks();
        if (!v || pos_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    // Nesting deeper than this is no expression a slot can hold (70
    // characters); it only guards the stack against a crafted text.
    static constexpr int kMaxDepth = 200;

    std::optional<double> finite(double v) const {
        if (arithmetic_ && !std::isfinite(v)) return std::nullopt;
        return v;
    }

    void skipBlanks() {
        while (pos_ < s_.size() && (s_.at(pos_) == u' ' || s_.at(pos_) == u'\t'))
            ++pos_;
    }

    bool take(char16_t c) {
        skipBlanks();
        if (pos_ < s_.size() && s_.at(pos_) == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::optional<double> sum() {
        std::optional<double> v = product();
        while (v) {
            if (take(u'+')) {
                const std::optional<double> r = product();
                v = r ? finite(*v + *r) : std::nullopt;
            } else if (take(u'-')) {
                const std::optional<double> r = product();
                v = r ? finite(*v - *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }

    std::optional<double> product() {
        std::optional<double> v = unary();
        while (v) {
            if (take(u'*')) {
                const std::optional<double> r = unary();
                v = r ? finite(*v * *r) : std::nullopt;
            } else if (take(u'/')) {
                const std::optional<double> r = unary();
                v = r && (*r != 0 || !arithmetic_) ? finite(*v / *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }

    std::optional<double> unary() {
        if (++depth_ > kMaxDepth) return std::nullopt;
        std::optional<double> v;
        if (take(u'-')) {
            v = unary();
            if (v) v = -*v;
        } else if (take(u'+')) {
            v = unary();
        } else {
            v = primary();
        }
        --depth_;
        return v;
    }

    std::optional<double> primary() {
        if (take(u'(')) {
            const std::optional<double> v = sum();
            if (!v || !take(u')')) return std::nullopt;
            return v;
        }
        return number();
    }

    bool digitAt(qsizetype i) const { return i < s_.size() && s_.at(i) >= u'0' && s_.at(i) <= u'9'; }

    std::optional<double> number() {
        skipBlanks();
        const qsizetype start = pos_;
        qsizetype i = pos_;
        bool digits = false;
        while (digitAt(i))
            ++i, digits = true;
        if (i < s_.size() && s_.at(i) == u'.') {
            ++i;
            while (digitAt(i))
                ++i, digits = true;
        }
        if (!digits) return std::nullopt;
        if (i < s_.size() && (s_.at(i) == u'e' || s_.at(i) == u'E')) {
            qsizetype k = i + 1;
            if (k < s_.size() && (s_.at(k) == u'+' || s_.at(k) == u'-')) ++k;
            if (!digitAt(k)) return std::nullopt;  // "5E" or "5E+" is no number
            while (digitAt(k))
                ++k;
            i = k;
        }
        pos_ = i;
        // A number too large is not computable (an infinity); one too small
        // for double is 0, as the engine reads it.
        return finite(decimalNumber(s_.mid(start, i - start)));
    }

    const QString& s_;
    const bool arithmetic_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

}  // namespace

std::optional<double> evaluateExpression(const QString& expression) { return Parser(expression, true).run(); }

bool isWellFormedExpression(const QString& expression) { return Parser(expression, false).run().has_value(); }

}  // namespace zrv

/*
 * Turns the bytes of a compiled catalogue into two hash maps, one for plain texts and one for
 * plural forms, and picks a plural form by interpreting the rule in the catalogue's header. Load
 * reads the file and hands its bytes to the constructor, which walks the string tables through
 * Words and copies what it keeps. The header entry sets rule_ and forms_ on the way, and lookups
 * change nothing afterwards. Each plural lookup parses the rule anew with PluralParser, which
 * computes the value while it reads.
 */
#include "MoCatalogue.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace core {

namespace {

// Reads the catalogue's 32-bit words in either byte order.
struct Words {
    std::string_view bytes;
    bool swapped = false;

    std::optional<std::uint32_t> At(std::size_t offset) const
    {
        // The offset is tested first, so that the subtraction cannot wrap below zero.
        if (offset > bytes.size() || bytes.size() - offset < 4)
            return std::nullopt;
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            // Unswapped words have their low byte first: the bytes DE 12 04 95 give 0x950412DE.
            const auto b = static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(swapped ? i : 3 - i)]);
            w = (w << 8) | b;
        }
        return w;
    }

    // The string table entry `index` of the table at `table`.
    std::optional<std::string_view> String(std::uint32_t table, std::uint32_t index) const
    {
        // An entry is two words, the string's length and then its offset, so entry 3 starts 24
        // bytes into the table.
        const std::size_t at = static_cast<std::size_t>(table) + 8u * index;
        const auto length = At(at);
        const auto offset = At(at + 4);
        if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset < *length)
            return std::nullopt;
        return bytes.substr(*offset, *length);
    }
};

// A recursive-descent evaluator of C's expressions over n, as gettext's
// plural rules write them.
class PluralParser {
public:
    PluralParser(std::string_view text, unsigned long n) : text_(text), n_(n) {}

    std::optional<unsigned long> Run()
    {
        const unsigned long value = Conditional();
        Skip();
        // Text left over after a whole expression makes the rule malformed: "n != 1 x" yields
        // nothing, not the value of its start.
        if (failed_ || at_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    void Skip()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n'))
            ++at_;
    }
    bool Take(std::string_view token)
    {
        Skip();
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }
    // Both arms are parsed whatever the test gives, since parsing is also what moves at_ forward;
    // the test only picks between their values.
    unsigned long Conditional()
    {
        const unsigned long test = Or();
        if (!Take("?"))
            return test;
        const unsigned long yes = Conditional();
        if (!Take(":"))
            failed_ = true;
        const unsigned long no = Conditional();
        return test != 0 ? yes : no;
    }
    unsigned long Or()
    {
        unsigned long v = And();
        // The call stands left of the C++ operator, so the right operand is read even when v
        // already decides the result. The other way round it would be skipped and its text left
        // unread. The loop in And keeps the same order.
        while (Take("||"))
            v = (And() != 0) || (v != 0) ? 1 : 0;
        return v;
    }
    unsigned long And()
    {
        unsigned long v = Equality();
        while (Take("&&"))
            v = (Equality() != 0) && (v != 0) ? 1 : 0;
        return v;
    }
    unsigned long Equality()
    {
        unsigned long v = Relation();
        for (;;) {
            if (Take("=="))
                v = v == Relation() ? 1 : 0;
            else if (Take("!="))
                v = v != Relation() ? 1 : 0;
            else
                return v;
        }
    }
    unsigned long Relation()
    {
        unsigned long v = Sum();
        for (;;) {
            // The two-character signs are tried first: otherwise "n<=1" would lose its "<" and
            // fail at the "=".
            if (Take("<="))
                v = v <= Sum() ? 1 : 0;
            else if (Take(">="))
                v = v >= Sum() ? 1 : 0;
            else if (Take("<"))
                v = v < Sum() ? 1 : 0;
            else if (Take(">"))
                v = v > Sum() ? 1 : 0;
            else
                return v;
        }
    }
    unsigned long Sum()
    {
        unsigned long v = Product();
        for (;;) {
            if (Take("+"))
                v += Product();
            else if (Take("-"))
                v -= Product();
            else
                return v;
        }
    }
    unsigned long Product()
    {
        unsigned long v = Unary();
        for (;;) {
            if (Take("*")) {
                v *= Unary();
            } else if (Take("/") || Take("%")) {
                // Either sign may have matched, so the character just consumed tells which.
                const bool divide = text_[at_ - 1] == '/';
                const unsigned long d = Unary();
                // A rule never divides by zero; a broken one gives 0.
                v = d == 0 ? 0 : divide ? v / d : v % d;
            } else {
                return v;
            }
        }
    }
    unsigned long Unary()
    {
        if (Take("!"))
            return Unary() == 0 ? 1 : 0;
        if (Take("(")) {
            const unsigned long v = Conditional();
            if (!Take(")"))
                failed_ = true;
            return v;
        }
        if (Take("n"))
            return n_;
        Skip();
        unsigned long v = 0;
        const std::size_t start = at_;
        // At most nine digits are taken, so the value fits even a 32-bit unsigned long; a tenth
        // stays unread and makes the rule fail.
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - start < 9)
            v = v * 10 + static_cast<unsigned long>(text_[at_++] - '0');
        if (at_ == start)
            failed_ = true;
        return v;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    unsigned long n_;
    bool failed_ = false;
};

} // namespace

unsigned long EvaluatePlural(std::string_view rule, unsigned long n)
{
    return PluralParser(rule, n).Run().value_or(0);
}

MoCatalogue::MoCatalogue(std::string_view bytes)
{
    Words words{bytes};
    // The first word settles the byte order for all later reads; if it matches neither way, the
    // catalogue stays empty.
    if (words.At(0) != 0x950412deu) {
        words.swapped = true;
        if (words.At(0) != 0x950412deu)
            return;
    }
    const auto count = words.At(8);
    const auto originals = words.At(12);
    const auto translations = words.At(16);
    if (!count || !originals || !translations)
        return;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto original = words.String(*originals, i);
        const auto translation = words.String(*translations, i);
        // An entry that reaches outside the bytes ends the loading, and the entries before it
        // stay.
        if (!original || !translation)
            return;
        const std::string_view id = original->substr(0, original->find('\0'));
        if (id.empty()) {
            ReadHeader(*translation);
        } else if (id.size() < original->size()) {
            // A zero byte in the original marks a plural text, whose part before that byte is the
            // key. The translation is split at its zero bytes, so "Tag" and "Tage" become forms 0
            // and 1.
            std::vector<std::string> forms;
            for (std::string_view rest = *translation;;) {
                const std::size_t end = rest.find('\0');
                forms.emplace_back(rest.substr(0, end));
                if (end == std::string_view::npos)
                    break;
                rest.remove_prefix(end + 1);
            }
            plurals_.emplace(std::string(id), std::move(forms));
        } else {
            texts_.emplace(std::string(id), std::string(*translation));
        }
    }
}

void MoCatalogue::ReadHeader(std::string_view header)
{
    const std::size_t line = header.find("Plural-Forms:");
    if (line == std::string_view::npos)
        return;
    std::string_view forms = header.substr(line);
    forms = forms.substr(0, forms.find('\n'));
    // This search cannot hit inside "nplurals=", where an "s" stands before the equals sign.
    const std::size_t plural = forms.find("plural=");
    const std::size_t count = forms.find("nplurals=");
    if (plural == std::string_view::npos || count == std::string_view::npos)
        return;
    std::string_view rule = forms.substr(plural + 7);
    rule = rule.substr(0, rule.find(';'));
    rule_ = std::string(rule);
    // The evaluator also reads the plain number: "nplurals=2;" gives 2. A malformed count gives 0,
    // and PluralForm then answers 0 for every n.
    forms_ = EvaluatePlural(forms.substr(count + 9, forms.find(';', count) - count - 9), 0);
}

// Read with the C library, not a file stream: the streams bring the C++
// locale machinery into the web's module, a tenth of its size.
MoCatalogue MoCatalogue::Load(const std::string& path)
{
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {};
    std::string bytes;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
        bytes.append(block, got);
    // fread returns 0 at the end and on an error alike; this check keeps a partly read file from
    // being used.
    if (std::ferror(file.get()))
        return {};
    return MoCatalogue(bytes);
}

// The result points into the catalogue and must not outlive it. Plural texts are kept apart and
// are not found here.
const std::string* MoCatalogue::Find(std::string_view text) const
{
    const auto it = texts_.find(std::string(text));
    return it == texts_.end() ? nullptr : &it->second;
}

const std::string* MoCatalogue::Find(std::string_view one, unsigned long n) const
{
    const auto it = plurals_.find(std::string(one));
    if (it == plurals_.end())
        return nullptr;
    const unsigned long form = PluralForm(n);
    // An entry may hold fewer forms than the header declares, so the index is checked against its
    // own list.
    return form < it->second.size() ? &it->second[form] : nullptr;
}

unsigned long MoCatalogue::PluralForm(unsigned long n) const
{
    // With two forms declared, a rule value of 2 falls back to form 0.
    const unsigned long form = EvaluatePlural(rule_, n);
    return form < forms_ ? form : 0;
}

} // namespace core

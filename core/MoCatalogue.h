#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core {

// A compiled gettext catalogue (.mo) read into memory, with its plural rule.
// Every front end takes its texts from here: reading the file itself keeps
// the process's locale and environment as the user set them.
class MoCatalogue {
public:
    // An empty catalogue, which translates nothing.
    MoCatalogue() = default;
    // The catalogue in `bytes`; empty when they are not one.
    explicit MoCatalogue(std::string_view bytes);
    // The catalogue in the file at `path`; empty when there is none.
    static MoCatalogue Load(const std::string& path);

    bool Empty() const { return texts_.empty(); }

    // The translation of `text`, or null when the catalogue has none.
    const std::string* Find(std::string_view text) const;
    // The form of the plural text `one` for `n`, chosen by the catalogue's
    // Plural-Forms rule; null when it has none.
    const std::string* Find(std::string_view one, unsigned long n) const;

    // The rule's form for `n` (0 when the rule is missing or broken).
    unsigned long PluralForm(unsigned long n) const;

private:
    void ReadHeader(std::string_view header);

    std::unordered_map<std::string, std::string> texts_;
    // Each plural text's forms, in order.
    std::unordered_map<std::string, std::vector<std::string>> plurals_;
    std::string rule_ = "n != 1";
    unsigned long forms_ = 2;
};

// The value of a gettext plural expression ("n != 1", "(n%10==1 && n%100!=11
// ? 0 : 1)") for `n`, as C evaluates it; 0 for a malformed one.
unsigned long EvaluatePlural(std::string_view rule, unsigned long n);

} // namespace core

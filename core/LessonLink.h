#pragma once

#include "BoxLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A lesson in a link: the settings a web address asks the page to start
// with, read from its query ("?v=0,8&lang=en&run") or its fragment
// ("#v=0.8&run", for the single file, whose query some file viewers drop),
// and the link and embed code that hand the current settings on.
//
// The parameters, in the order the link writes them and the page applies
// them:
//   lang      a language the program speaks ("en", "en-GB", "de")
//   v         the speed, "0.8" or "0,8", read as the speed field reads its
//             text and clamped as its writes are: 0 … 0.9, two decimals
//   slow      slow motion 1, 2, 5 or 10 (1 is real time)
//   triangle  the triangle of the moving pulse (a flag)
//   frame     resting | moving: the frame the picture is seen from
//   present   presentation (a flag)
//   run       the clocks start on their own (a flag)
// A flag is on as a bare name, "=1" or "=true", off with "=0" or "=false".
//
// Reading: names and values are percent-decoded ('+' is a blank, as in a
// form); a malformed '%' stays as it is. A parameter given twice counts
// the first time, as URLSearchParams.get reads it, and the query comes
// before the fragment. A value that cannot be read is left out with a
// warning for the console; an unknown name is ignored without one. Values
// are only compared and parsed, never handed on as text, so nothing in an
// address reaches a page as markup.
namespace core::lesson {

enum class Frame { Resting, Moving };

// What an address asks for: each setting only where the address names it
// with a value that can be read.
struct Settings {
    std::optional<std::string> language; // a language Choose returns: "en", "de"
    std::optional<double> speed;         // 0 … 0.9, a multiple of 0.01
    std::optional<int> slow;             // 1, 2, 5 or 10
    std::optional<bool> triangle;
    std::optional<Frame> frame;
    std::optional<bool> present;
    std::optional<bool> run;
    friend bool operator==(const Settings&, const Settings&) = default;
};

struct Reading {
    Settings settings;
    // Plain English sentences for the console: which parameter, what value,
    // why it was left out. The value is shown shortened and with anything
    // but printable ASCII percent-encoded.
    std::vector<std::string> warnings;
};

// Whether the program has a catalogue for a language, asked with names
// such as "en_GB" and "en", as language::Choose asks.
using HasCatalogue = std::function<bool(const std::string&)>;

// The settings in `address`: a whole address, or only its "?…" or "#…"
// part. Text before the first '?' or '#' is the address's path and is not
// read.
Reading Read(std::string_view address, const HasCatalogue& hasCatalogue);

// The query text that reproduces `current` ("v=0.8&slow=5&triangle"),
// without its '?' or '#': only the settings that are set and differ from
// the start (speed 0.30, real time, no triangle, the resting frame, no
// presentation, stopped), in the order above, the speed with a point in
// every language. The page sets `language` only when the user chose a
// language other than the browser's, so that a link follows each reader's
// browser otherwise. Empty at the start values.
std::string Query(const Settings& current);

// `pageAddress` with its query and fragment replaced by Query(current):
// as a query over http and https, as a fragment elsewhere (the single file
// opened from a disk).
std::string LinkAddress(std::string_view pageAddress, const Settings& current);

// The control strip's height under the picture at the design size (the
// form's Panel2, the page's strip).
inline constexpr int kStripHeight = 91;
// An embedded page is as large as the program's window at the design size.
inline constexpr int kEmbedWidth = scene::kDesignWidth;
inline constexpr int kEmbedHeight = scene::kDesignHeight + kStripHeight;

// The <iframe> that embeds `address` in another page, with its size, the
// title in the language in use and full screen allowed. Only an http,
// https or file address is embedded; for any other (javascript:, data:)
// the code is empty.
std::string EmbedCode(std::string_view address);

// `text` for a double-quoted HTML attribute value: & < > " ' escaped.
std::string HtmlAttribute(std::string_view text);

} // namespace core::lesson

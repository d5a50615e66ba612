#include "NumberStyle.h"

#include "Language.h"
#include "SpinEditText.h"
#include "Texts.h"
#include "Utf8.h"

namespace core {

std::string_view NumberStyle::LanguagePoint()
{
    return text::Tr(text::kDecimalPoint);
}

namespace {

// The separator as the field can type it: one that could be mistaken for
// part of a number becomes '.' (see SpinEditText::SetSeparator).
NumberStyle Typed(char32_t separator)
{
    return NumberStyle{SpinEditText(separator).Separator()};
}

} // namespace

NumberStyle NumberStyle::WithLocale(char32_t localeSeparator)
{
    return language::IsSource() ? Typed(localeSeparator) : OfLanguage();
}

NumberStyle NumberStyle::OfLanguage()
{
    // One character, as the field types it: '.' where a catalogue gives more.
    const std::string_view point = LanguagePoint();
    return Typed(point.size() == 1 ? static_cast<char32_t>(point[0]) : U'.');
}

void NumberStyle::Apply(scene::FrameRequest& view) const
{
    view.SetSeparator(field);
}

std::string NumberStyle::FieldText() const
{
    return canvas::EncodeCodePoint(field);
}

} // namespace core

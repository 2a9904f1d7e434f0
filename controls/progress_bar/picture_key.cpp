#include "controls/progress_bar/picture_key.h"

#include "platform/gdi/font.h"

namespace kolvetra {

PictureKey KeyOf(const ProgressBarProperties& properties, const AnimationState& animation,
                 const PaintSurface& surface, const QImage& image)
{
    PictureKey key;
    key.properties = properties;
    key.properties.Value = 0;
    key.properties.Min = 0;
    key.properties.Max = 0;
    key.value = FootprintOf(properties, surface);
    key.animation = animation;
    key.width = image.width();
    key.height = image.height();
    // A fill colour that fails to convert leaves the one from the paint before in use.
    key.fillColor = surface.FillColor();
    // A text of unknown alignment is written with the alignment the DC kept.
    key.textAlign = platform::gdi::GetTextAlign(surface.hDC());
    key.decimalSeparator = surface.DecimalSeparator();
    key.textMeasure = platform::gdi::TextMeasureRevision();
    return key;
}

KeyChange FollowKey(PictureKey& key, const ProgressBarProperties& properties,
                    const AnimationState& animation, const PaintSurface& surface,
                    const QImage& image)
{
    if (key.width != image.width() || key.height != image.height() || key.animation != animation ||
        key.fillColor != surface.FillColor() ||
        key.decimalSeparator != surface.DecimalSeparator() ||
        key.textMeasure != platform::gdi::TextMeasureRevision() ||
        key.textAlign != platform::gdi::GetTextAlign(surface.hDC()))
        return KeyChange::Other;
    // Every other property, without a copy of the fonts and texts: the three value fields
    // are lent to the key for the comparison, so no field can be left out of it.
    ProgressBarProperties& held = key.properties;
    held.Value = properties.Value;
    held.Min = properties.Min;
    held.Max = properties.Max;
    const bool same = held == properties;
    held.Value = 0;
    held.Min = 0;
    held.Max = 0;
    if (!same)
        return KeyChange::Other;
    ValueFootprint value = FootprintOf(properties, surface);
    if (value == key.value)
        return KeyChange::None;
    key.value = std::move(value);
    return KeyChange::ValueOnly;
}

} // namespace kolvetra

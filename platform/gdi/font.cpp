/*
 * Turns logical fonts into the toolkit's fonts, keeps them in the shared object table, holds each
 * DC's text alignment and colour, and measures and draws text. TextOutA reads the DC's font,
 * colour and alignment, measures the string, works out the offsets of the reference point and then
 * either draws glyphs rotated by the escapement or, while a fixed measure is set, paints the
 * string's box solid. SetTextMeasure swaps the measure that both MeasureText and TextOutA use, and
 * bumps a revision counter so callers can tell measures apart.
 */
#include "platform/gdi/font.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "platform/gdi/detail/object_table.h"
#include "platform/gdi/detail/pixels.h"
#include "platform/gdi/font_family.h"
#include "platform/text/cp1252.h"

namespace platform::gdi {

using namespace detail;

namespace {

// A function-local static, built on first use; it stays an empty function until SetTextMeasure
// sets one, and empty means the toolkit measures.
TextMeasure& FixedMeasure()
{
    static TextMeasure measure;
    return measure;
}

QString ToQString(std::string_view text)
{
    // The bytes are decoded through the CP1252 table to UTF-16, which QString takes as it is.
    const std::u16string wide = DecodeCp1252(text);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

} // namespace

QFont ToolkitFont(const LogFont& lf)
{
    QFont font(QString::fromStdString(DrawingFamily(lf.faceName)));
    font.setStyleStrategy(QFont::NoAntialias);
    // Weight 0 counts as normal (400); any other value is clamped to 1..1000, the range
    // QFont::Weight takes.
    const int weight = lf.weight == 0 ? 400 : std::clamp(lf.weight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.italic);
    font.setUnderline(lf.underline);
    font.setStrikeOut(lf.strikeOut);
    // A negative height is the em size in pixels, taken directly.
    if (lf.height < 0) {
        font.setPixelSize(-lf.height);
    } else if (lf.height > 0) {
        // A cell height: find the em size whose ascent plus descent comes to it.
        font.setPixelSize(lf.height);
        // The em size is scaled by height over measured cell. If height 20 measures a cell of 23,
        // the size becomes 20*20/23 = 17 (integer division); max keeps it at least 1.
        const QFontMetrics metrics(font);
        const int cell = metrics.ascent() + metrics.descent();
        if (cell > 0)
            font.setPixelSize(std::max(1, lf.height * lf.height / cell));
    } else {
        // A zero height falls back to 12 pixels.
        font.setPixelSize(12);
    }
    return font;
}

// Never fails: the byte-wide fields are truncated to 8 bits, and the handle is just the table id
// of the new entry.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                  std::uint32_t italic, std::uint32_t underline, std::uint32_t strikeOut,
                  std::uint32_t charSet, std::uint32_t outPrecision, std::uint32_t clipPrecision,
                  std::uint32_t quality, std::uint32_t pitchAndFamily, const std::string& faceName)
{
    LogFont lf;
    lf.height = height;
    lf.width = width;
    lf.escapement = escapement;
    lf.orientation = orientation;
    lf.weight = weight;
    lf.italic = italic != 0;
    lf.underline = underline != 0;
    lf.strikeOut = strikeOut != 0;
    lf.charSet = std::uint8_t(charSet);
    lf.outPrecision = std::uint8_t(outPrecision);
    lf.clipPrecision = std::uint8_t(clipPrecision);
    lf.quality = std::uint8_t(quality);
    lf.pitchAndFamily = std::uint8_t(pitchAndFamily);
    lf.faceName = faceName;
    return HFONT{Objects().Add(FontData{lf})};
}

bool GetFontInfo(HFONT font, LogFont& out)
{
    // Null both for an unknown id and for an id that names another kind of object, such as a
    // brush.
    auto* data = Objects().Find<FontData>(font.value);
    if (!data)
        return false;
    out = data->font;
    return true;
}

unsigned SetTextAlign(HDC hdc, unsigned flags)
{
    DcData* dc = FindDc(hdc);
    return dc ? std::exchange(dc->align, flags) : GDI_ERROR;
}

unsigned GetTextAlign(HDC hdc)
{
    DcData* dc = FindDc(hdc);
    return dc ? dc->align : GDI_ERROR;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour)
{
    DcData* dc = FindDc(hdc);
    // Only the low 24 bits are kept, so the high byte of the colour is dropped; the previous
    // colour is returned.
    return dc ? std::exchange(dc->text, colour & 0xFFFFFF) : 0;
}

TextExtent MeasureText(const LogFont& font, std::string_view text)
{
    // A fixed measure, once set, overrides the toolkit's metrics for every font.
    if (FixedMeasure())
        return FixedMeasure()(font, text);
    const QFontMetrics metrics(ToolkitFont(font));
    // The width is the string's advance; ascent and descent are the font's, so the cell height is
    // the same for any string.
    return {metrics.horizontalAdvance(ToQString(text)), metrics.ascent(), metrics.descent()};
}

namespace {

// Unsigned, so it wraps to 0 after its maximum.
unsigned& MeasureRevision()
{
    static unsigned revision = 0;
    return revision;
}

} // namespace

void SetTextMeasure(TextMeasure measure)
{
    FixedMeasure() = std::move(measure);
    // Bumped on every call, even one that sets an empty function.
    ++MeasureRevision();
}

unsigned TextMeasureRevision()
{
    return MeasureRevision();
}

bool HasFixedTextMeasure()
{
    return bool(FixedMeasure());
}

bool TextOutA(HDC hdc, int x, int y, const std::string& text, int length)
{
    DcData* dc = FindDc(hdc);
    // A negative length fails before it is converted to an unsigned size.
    if (!dc || length < 0)
        return false;
    QImage* image = DrawTarget(*dc);
    // substr cuts an overlong length to the text: "abc" with length 10 shows "abc".
    const std::string_view shown = std::string_view(text).substr(0, std::size_t(length));
    // A memory DC without a bitmap, or nothing to show, succeeds without drawing.
    if (!image || shown.empty())
        return true;
    LogFont lf;
    // Fails when the DC's font handle names no font.
    if (!GetFontInfo(dc->font, lf))
        return false;
    const TextExtent extent = MeasureText(lf, shown);

    // Offsets in the text's own frame: u along the reading direction, v downwards from the
    // baseline.
    int du = 0;
    // TA_CENTER (6) contains TA_RIGHT's bit (2), so the mask yields 0, 2 or 6. With width 15,
    // centre gives du = -7.
    switch (dc->align & TA_CENTER) {
    case TA_RIGHT:
        du = -extent.width;
        break;
    case TA_CENTER:
        du = -(extent.width / 2);
        break;
    default:
        break;
    }
    int dv = 0; // where the baseline lies against the reference point
    // TA_BASELINE (24) contains TA_BOTTOM's bit (8). Top moves the baseline ascent pixels below
    // the reference; bottom moves it descent pixels above.
    switch (dc->align & TA_BASELINE) {
    case TA_BOTTOM:
        dv = -extent.descent;
        break;
    case TA_BASELINE:
        dv = 0;
        break;
    default: // TA_TOP
        dv = extent.ascent;
        break;
    }
    const double angle = lf.escapement / 10.0;
    const QColor colour(ToQRgb(dc->text));

    if (HasFixedTextMeasure()) {
        // The box in the text frame runs from du along the text and from ascent above the baseline
        // to descent below it.
        const QRect box(du, dv - extent.ascent, extent.width, extent.ascent + extent.descent);
        // Normalises negative escapements too: -900 becomes 2700.
        const int quarter = ((lf.escapement % 3600) + 3600) % 3600;
        if (quarter % 900 == 0) {
            // Right angles map whole pixels onto whole pixels: paint the box exactly.
            const double radians = quarter / 10.0 * M_PI / 180.0;
            // At right angles cos and sin round to exactly -1, 0 or 1, so the mapping stays on
            // whole pixels.
            const int c = int(std::lround(std::cos(radians)));
            const int s = int(std::lround(std::sin(radians)));
            // Rotates (u, v) counter-clockwise on a y-down surface: at 900 (c 0, s 1) u maps to
            // upward y and v to rightward x.
            auto map = [&](int u, int v) { return QPoint(x + u * c + v * s, y - u * s + v * c); };
            const QPoint a = map(box.left(), box.top());
            const QPoint b = map(box.left() + box.width(), box.top() + box.height());
            // Corners in continuous coordinates; the pixels between them are the box.
            const int last = std::min(std::max(a.y(), b.y()), image->height());
            for (int row = std::max(std::min(a.y(), b.y()), 0); row < last; ++row)
                FillSpan(*image, row, std::min(a.x(), b.x()), std::max(a.x(), b.x()), colour.rgb());
            return true;
        }
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(x, y);
        // QPainter's positive angle turns clockwise on a y-down surface, so the negative angle
        // gives the counter-clockwise escapement.
        painter.rotate(-angle);
        painter.fillRect(box, colour);
        return true;
    }

    // Both antialiasing hints are off and no background is filled, so only glyph pixels take the
    // text colour. drawText puts the baseline at (du, dv) in the rotated frame.
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(ToolkitFont(lf));
    painter.setPen(colour);
    painter.translate(x, y);
    painter.rotate(-angle);
    painter.drawText(QPoint(du, dv), ToQString(shown));
    return true;
}

} // namespace platform::gdi

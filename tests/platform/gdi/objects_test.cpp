/*
 * Follows the drawing layer's object table through the per-kind counts that CountLiveObjects
 * reports: each create adds one to its kind and each successful delete takes it away. The tests
 * cover handles that stay dead once deleted, objects that refuse deletion while selected into a
 * DC, stock objects that are neither counted nor freed, and which objects SelectObject accepts on
 * an image DC compared with a memory DC. Counts are always compared with a snapshot taken at the
 * start, so objects alive before a test do not matter.
 */
#include <gtest/gtest.h>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "tests/platform/gdi/canvas.h"

namespace {

using namespace platform::gdi;

TEST(LiveObjects, CountsEachKindUntilDeleted)
{
    const LiveObjects before = CountLiveObjects();
    HBRUSH brush = CreateSolidBrush(Rgb(1, 1, 1));
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    HFONT font = CreateFontA(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HBITMAP bitmap = CreateBitmapFromImage(QImage(2, 2, QImage::Format_RGB32));
    HDC memory = CreateCompatibleDC(HDC{});

    // One more of each kind, five in all, over the snapshot.
    LiveObjects expected = before;
    ++expected.brushes;
    ++expected.regions;
    ++expected.fonts;
    ++expected.bitmaps;
    ++expected.memoryDcs;
    EXPECT_EQ(CountLiveObjects(), expected);
    EXPECT_EQ(CountLiveObjects().total(), before.total() + 5);

    // Each of the four objects goes through DeleteObject and the memory DC through DeleteDC. Only
    // when every call succeeds do the counts fall back to the snapshot.
    for (HGDIOBJ object : {HGDIOBJ(brush), HGDIOBJ(region), HGDIOBJ(font), HGDIOBJ(bitmap)})
        EXPECT_TRUE(DeleteObject(object));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(CountLiveObjects(), before);
}

TEST(LiveObjects, ADeletedHandleStaysDeadAndIsNotReused)
{
    HBRUSH first = CreateSolidBrush(0);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_FALSE(DeleteObject(first));
    HBRUSH second = CreateSolidBrush(0);
    // A brush created after the delete gets a different handle, and the dead handle's kind reads
    // None rather than Brush.
    EXPECT_NE(first, second);
    EXPECT_EQ(KindOf(first), ObjectKind::None);
    EXPECT_EQ(KindOf(second), ObjectKind::Brush);
    EXPECT_FALSE(DeleteObject(HGDIOBJ{}));
    DeleteObject(second);
}

TEST(LiveObjects, ASelectedObjectCannotBeDeleted)
{
    gdi_test::Canvas canvas(4, 4);
    const LiveObjects before = CountLiveObjects();
    HFONT font = CreateFontA(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    // previous is whatever font the canvas DC held. Putting it back returns the test's font, and
    // only after that does DeleteObject succeed.
    HGDIOBJ previous = SelectObject(canvas.hdc(), font);
    EXPECT_FALSE(DeleteObject(font)); // still the DC's font: it stays alive
    EXPECT_EQ(CountLiveObjects().fonts, before.fonts + 1);
    EXPECT_EQ(SelectObject(canvas.hdc(), previous), HGDIOBJ(font));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(CountLiveObjects(), before);
}

TEST(LiveObjects, StockObjectsAreNeitherCountedNorDeleted)
{
    const LiveObjects before = CountLiveObjects();
    HGDIOBJ brush = GetStockObject(NULL_BRUSH);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    EXPECT_EQ(KindOf(brush), ObjectKind::Brush);
    EXPECT_EQ(KindOf(font), ObjectKind::Font);
    // Deleting a stock object reports success, but the handle stays a brush and no count moves.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(KindOf(brush), ObjectKind::Brush);
    EXPECT_EQ(CountLiveObjects(), before);
    EXPECT_FALSE(GetStockObject(1234));
}

TEST(SelectObject, BitmapsOnlyIntoMemoryDcs)
{
    gdi_test::Canvas canvas(4, 4);
    HBITMAP bitmap = CreateBitmapFromImage(QImage(2, 2, QImage::Format_RGB32));
    // An image DC refuses both a bitmap and a region, and SelectObject returns a null handle.
    EXPECT_FALSE(SelectObject(canvas.hdc(), bitmap));
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_FALSE(SelectObject(canvas.hdc(), region));
    EXPECT_FALSE(DeleteDC(canvas.hdc())); // an image DC belongs to its owner

    HDC memory = CreateCompatibleDC(canvas.hdc());
    // A memory DC takes the bitmap. While the bitmap is selected it cannot be deleted, and it can
    // be once the previous object is put back and the DC is gone.
    HGDIOBJ previous = SelectObject(memory, bitmap);
    EXPECT_TRUE(previous);
    EXPECT_FALSE(DeleteObject(bitmap));
    SelectObject(memory, previous);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteObject(region);
}

} // namespace

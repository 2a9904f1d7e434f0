// The frame of ProgressBar's four pages and the about dialog, rendered to PNG, and the simple
// standard pages.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/progress_bar/ProgressBar.h"
#include "controls/progress_bar/dlgAbout.h"
#include "controls/progress_bar/standard_pages.h"
#include "platform/forms/forms.h"
#include "platform/hosting/test_host.h"
#include "tests/platform/forms/app.h"
#include "tests/support/render_dir.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform::com;
using namespace platform::forms;
using kolvetra::ProgressBar;
using platform::hosting::PropertyPage;
using platform::hosting::PropertyPageFrame;
using platform::hosting::TestHost;

// Places a new ProgressBar in a test host as "ProgressBar1", sized 3000 by 300, and opens the
// bar's property pages in a frame. site and frame point to objects the host returns by reference,
// so they are used only while host lives.
class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        formstest::App();
        host = std::make_unique<TestHost>();
        site = &host->Place(MakeObject<ProgressBar>().As<IUnknown>(), "ProgressBar1", 3000, 300);
        frame = &host->OpenPages(*site, kolvetra::ProgressBarPages());
    }
    IDispatch* bar() { return site->Object(); }
    PropertyPage& Page(int i) { return frame->Page(i); }

    std::unique_ptr<TestHost> host;
    platform::hosting::ControlSite* site = nullptr;
    PropertyPageFrame* frame = nullptr;
};

TEST_F(Frame, ShowsTheFourPagesInOrderAndRenders)
{
    ASSERT_EQ(frame->PageCount(), 4);
    EXPECT_EQ(Page(0).Caption(), "Allgemein");
    EXPECT_EQ(Page(1).Caption(), "Schriftart");
    EXPECT_EQ(Page(2).Caption(), "Farbe");
    EXPECT_EQ(Page(3).Caption(), "Bild");
    // A separately constructed bar must list the four page CLSIDs in the same order as the frame's
    // captions.
    EXPECT_EQ(
        ProgressBar().PropertyPages(),
        (std::vector<Guid>{kolvetra::kCLSID_PgbAllgemein, kolvetra::kCLSID_StandardFont,
                           kolvetra::kCLSID_StandardColor, kolvetra::kCLSID_StandardPicture}));
    // Events are processed after showing the frame and after each page switch, so every page is
    // laid out and painted before it is grabbed to a file.
    frame->Show();
    DoEvents();
    for (int i = 0; i < 4; ++i) {
        frame->SetCurrentPage(i);
        DoEvents();
        // Writes the files kolvetra_page0.png through kolvetra_page3.png.
        ASSERT_TRUE(testing_support::SaveRender(frame->Window()->grab().toImage(),
                                                "kolvetra_page" + std::to_string(i) + ".png"));
    }
}

TEST_F(Frame, FontPageAppliesTheEditedFont)
{
    PropertyPage& page = Page(1);
    // The page starts out showing the bar's current font name.
    EXPECT_EQ(page.Ctl<TextBox>("txtName").Text(), GetProperty(bar(), "Font").ToFont().name);
    page.Ctl<TextBox>("txtName").SetText("Courier New");
    page.Ctl<TextBox>("txtSize").SetText("12");
    page.Ctl<CheckBox>("chkBold").SetValue(vbChecked);
    EXPECT_TRUE(page.Changed());
    ASSERT_TRUE(page.Apply());
    const StdFont font = GetProperty(bar(), "Font").ToFont();
    EXPECT_EQ(font.name, "Courier New");
    EXPECT_EQ(font.size, 12.0);
    EXPECT_TRUE(font.bold);

    ScriptedDialogs dialogs;
    page.Ctl<TextBox>("txtSize").SetText("gross");
    // A size that is not a number makes Apply fail and leaves the bar's font at the size applied
    // before.
    EXPECT_FALSE(page.Apply());
    EXPECT_EQ(GetProperty(bar(), "Font").ToFont().size, 12.0);
}

TEST_F(Frame, ColourPageKeepsEditsPerPropertyUntilApply)
{
    PropertyPage& page = Page(2);
    ComboBox& property = page.Ctl<ComboBox>("cboProperty");
    TextBox& colour = page.Ctl<TextBox>("txtColour");
    ASSERT_EQ(property.List(property.ListIndex()), "BackColor");
    // Colours are shown as hex text in the &H...& form.
    EXPECT_EQ(colour.Text(), "&H8000000A&");
    colour.SetText("&H000000FF&");
    property.SetListIndex(1); // BorderColor
    // Switching the property shows that property's own value, while the edit made to BackColor is
    // kept until Apply.
    EXPECT_EQ(colour.Text(), "&H00404040&");
    // Plain decimal text is accepted as well: 255 applies as 0xFF, the same as &H000000FF&.
    // ForeColor was never edited and keeps its value.
    colour.SetText("255");
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(GetProperty(bar(), "BackColor").ToColor().value, 0xFFu);
    EXPECT_EQ(GetProperty(bar(), "BorderColor").ToColor().value, 0xFFu);
    EXPECT_EQ(GetProperty(bar(), "ForeColor").ToColor().value, 0x80000008u);

    // Rejects text with non-hex digits, a word, and a value of nine hex digits, which does not fit
    // in 32 bits.
    for (const char* bad : {"&HXYZ&", "rot", "&H123456789&"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(kolvetra::ParseColourText(bad), platform::RunTimeError);
    }
    // A lowercase prefix and a missing trailing ampersand are both accepted.
    EXPECT_EQ(kolvetra::ParseColourText("&h80000012"), 0x80000012u);
}

TEST_F(Frame, PicturePageClearsAndLoads)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const testing_support::TempFolder folder;
    const std::string file = folder / "picture.png";
    ASSERT_TRUE(image.save(QString::fromStdString(file)));
    PropertyPage& page = Page(3);
    ComboBox& property = page.Ctl<ComboBox>("cboProperty");
    // List index 1 selects Picture, as the inline note says. Loading the 8 by 8 file and applying
    // it sets a picture 8 wide, and Clear followed by Apply leaves no picture.
    property.SetListIndex(1); // Picture
    page.Ctl<TextBox>("txtFile").SetText(file);
    page.Ctl<CommandButton>("cmdLoad").Click();
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(GetProperty(bar(), "Picture").ToPicture().Width(), 8);
    page.Ctl<CommandButton>("cmdClear").Click();
    ASSERT_TRUE(page.Apply());
    EXPECT_TRUE(GetProperty(bar(), "Picture").ToPicture().IsNone());
}

TEST(AboutDialog, RendersWithItsTexts)
{
    formstest::App();
    bool seen = false;
    // The observer is called with the dialog when it is shown and hides it from inside the
    // callback. The previous observer is put back afterwards, and seen proves the callback
    // actually ran.
    auto previous = kolvetra::SetAboutObserver([&](kolvetra::dlgAbout& dialog) {
        seen = true;
        EXPECT_EQ(dialog.Caption(), "Info zu den Kolvetra-Steuerelementen");
        EXPECT_EQ(dialog.Ctl<Label>("lblTitle").Caption(), "Fortschrittsanzeige-Steuerlemente");
        EXPECT_TRUE(
            testing_support::SaveRender(dialog.Window()->grab().toImage(), "kolvetra_about.png"));
        dialog.Hide();
    });
    kolvetra::ShowAbout(nullptr);
    kolvetra::SetAboutObserver(previous);
    EXPECT_TRUE(seen);
}

} // namespace

namespace {

TEST(OwnSurface, MouseIconShowsOnlyWithTheCustomPointer)
{
    formstest::App();
    auto bar = MakeObject<ProgressBar>();
    bar->UserControl_InitProperties();
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    PutProperty(bar.get(), "MouseIcon", Variant(Picture(icon)));
    // With MousePointer still 0, setting MouseIcon alone does not change the cursor to a bitmap.
    EXPECT_EQ(bar->Control::MousePointer(), 0);
    EXPECT_NE(bar->Widget()->cursor().shape(), Qt::BitmapCursor);
    PutProperty(bar.get(), "MousePointer", Variant(99));
    // Pointer 99 switches to a bitmap cursor made from the icon, and pointer 11 shows
    // Qt::WaitCursor. The last recorded change is MousePointer.
    EXPECT_EQ(bar->Widget()->cursor().shape(), Qt::BitmapCursor);
    PutProperty(bar.get(), "MousePointer", Variant(11));
    EXPECT_EQ(bar->Widget()->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(bar->ChangedProperties().back(), "MousePointer");
}

} // namespace

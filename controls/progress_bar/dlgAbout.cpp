/*
 * Builds the about dialog from a fixed table of controls, fills in the version captions when it
 * loads, and shows it modally, centred on the owner's window when there is one. A process-wide
 * observer, swapped through SetAboutObserver, is called once the dialog is on the screen inside
 * the modal loop, so a caller can inspect or close it. At static initialisation the file makes
 * ShowAbout the library's about box, so the private indicators open this same dialog. KolvetraLogo
 * draws the logo at any square size, and both the picture box and the window icon use it.
 */
#include "controls/progress_bar/dlgAbout.h"

#include <string>

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "controls/private/indicator_host.h"
#include "controls/progress_bar/identity.h"
#include "platform/forms/forms.h"

namespace kolvetra {

using namespace platform::forms;

namespace {

constexpr OleColor kTitleBack = 0x404040;
constexpr OleColor kWhite = RGB(255, 255, 255);
constexpr OleColor kBlack = RGB(0, 0, 0);

// clang-format off
constexpr ControlDef kControls[] = {
    {Kind::Label,         "lblTitle",       "", 60,   60,   5040, 375,  "Fortschrittsanzeige-Steuerlemente", -1, kAlignCenter, {"Tahoma", 12, true}, kWhite, kTitleBack},
    {Kind::PictureBox,    "Picture1",       "", 60,   480,  1560, 1560, "", -1, kNoBorder},
    {Kind::Label,         "Label3(0)",      "", 1800, 480,  3255, 255,  "ProgressWheel",   -1, kTransparent, {"Tahoma", 9.75}, kBlack},
    {Kind::Label,         "Label3(1)",      "", 1800, 780,  3255, 255,  "ProgressBar",     -1, kTransparent, {"Tahoma", 9.75}, kBlack},
    {Kind::Label,         "Label3(2)",      "", 1800, 1080, 3255, 255,  "ProgressSlider",  -1, kTransparent, {"Tahoma", 9.75}, kBlack},
    {Kind::Label,         "Label3(3)",      "", 1800, 1380, 3255, 255,  "ProgressCounter", -1, kTransparent, {"Tahoma", 9.75}, kBlack},
    {Kind::Line,          "Line1(1)",       "", 1800, 1680, 5070, 1680},
    {Kind::Label,         "lblVersion",     "", 1800, 1740, 945,  225,  "", -1, kTransparent, {"Tahoma", 8.25}},
    {Kind::Label,         "Label1",         "", 2820, 1740, 1125, 225,  "", -1, kTransparent, {"Tahoma", 8.25}},
    {Kind::CommandButton, "Command1",       "", 4020, 1680, 1095, 315,  "OK", -1, 0, {"Tahoma", 8.25}},
    {Kind::Label,         "lblDescription", "", 60,   2040, 3900, 225,  "Fortschrittsanzeigen f\xFCr Quorvel", -1, kTransparent, {"Tahoma", 8.25}},
    {Kind::Line,          "Line1(0)",       "", 0,    2280, 5160, 2280},
    {Kind::Label,         "Label2",         "", 60,   2340, 5040, 795,  "Die Bibliothek registriert sich selbst (regsvr) und wird von ihren Hosts \xFC" "ber das Komponentenmodell geladen.", -1, kTransparent, {"Tahoma", 8.25}},
};
// clang-format on

AboutObserver& Observer()
{
    // A function-local static, so it is constructed on first use, whatever order the static
    // initialisers run in, including kIndicatorsShowThisDialog's.
    static AboutObserver observer;
    return observer;
}

} // namespace

dlgAbout::dlgAbout()
    : Form("dlgAbout")
{
    SetCaption("Info zu den Kolvetra-Steuerelementen");
    SetBorderStyle(BorderStyle::SizableToolWindow);
    SetStartUpPosition(vbStartUpManual);
    SetClientSize(5130, 3195);
    Create(kControls);
    Ctl<PictureBox>("Picture1").SetPicture(KolvetraLogo(104));
    Window()->setWindowIcon(QIcon(KolvetraLogo(32)));
    // Called after Create, because the handler is attached to a button that Create made.
    connectHandlers();
}

void dlgAbout::connectHandlers()
{
    Ctl<CommandButton>("Command1").Click = [this] { Command1_Click(); };
}

void dlgAbout::Form_Load()
{
    // The captions come from kFileVersion at load time, not from the control table, whose captions
    // for these two labels are empty.
    Ctl<Label>("lblVersion")
        .SetCaption("Version " + std::to_string(kFileVersion.major) + "." +
                    std::to_string(kFileVersion.minor));
    Ctl<Label>("Label1").SetCaption("Revision " + std::to_string(kFileVersion.revision));
}

void dlgAbout::Command1_Click()
{
    // Hiding ends the modal display; the caller unloads.
    Hide();
}

namespace {

// The private indicators show the same dialog as the published control.
[[maybe_unused]] const bool kIndicatorsShowThisDialog = (
    LibraryAboutBox() = [] { ShowAbout(nullptr); }, true);

} // namespace

void ShowAbout(QWidget* owner)
{
    dlgAbout dialog;
    // If the form fails to load, nothing is shown and the observer is not called.
    if (!dialog.Load())
        return;
    QWidget* window = dialog.Window();
    // The stated client area stands: the lower line runs two pixels past it and is cut there,
    // as the original's was, instead of widening the dialog to hold it.
    window->ensurePolished();
    if (owner) {
        const QRect area = owner->window()->frameGeometry();
        // Centre on centre: with an owner frame centred at (400, 300) and a 342 by 213 dialog, the
        // dialog moves to (229, 194), because the integer halves are 171 and 106.
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    if (Observer()) {
        // Runs inside the modal loop, once the dialog is on the screen.
        QTimer::singleShot(0, window, [&dialog] {
            // Checked again because the observer may be replaced or cleared between scheduling and
            // the tick.
            if (Observer())
                Observer()(dialog);
        });
    }
    dialog.Show(vbModal);
    // Show returns when Command1 hides the dialog, and Unload then releases the form.
    dialog.Unload();
}

AboutObserver SetAboutObserver(AboutObserver observer)
{
    // Returns the old observer so a caller can put it back; an empty observer turns the callback
    // off.
    AboutObserver previous = std::move(Observer());
    Observer() = std::move(observer);
    return previous;
}

QPixmap KolvetraLogo(int pixels)
{
    // Three stacked bars at different fill levels: the library's progress displays.
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales the 104-unit design: at 32 pixels, s is about 0.308, so the backdrop is about 30.8
    // pixels square.
    const double s = pixels / 104.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawRoundedRect(QRectF(2 * s, 2 * s, 100 * s, 100 * s), 12 * s, 12 * s);
    const double levels[] = {0.85, 0.55, 0.3};
    for (int i = 0; i < 3; ++i) {
        // The tracks sit 26 units apart, at y = 18, 44 and 70, each 16 units tall; the fill covers
        // levels[i] of the width.
        const QRectF track(14 * s, (18 + i * 26) * s, 76 * s, 16 * s);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        p.drawRect(track);
        QLinearGradient ramp(track.topLeft(), track.topRight());
        ramp.setColorAt(0, QColor(0x80, 0, 0));
        ramp.setColorAt(1, QColor(0xF0, 0x90, 0x20));
        p.setBrush(ramp);
        p.drawRect(QRectF(track.left(), track.top(), track.width() * levels[i], track.height()));
    }
    return pixmap;
}

} // namespace kolvetra

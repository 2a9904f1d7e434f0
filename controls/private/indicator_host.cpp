/*
 * Hosts one private indicator control inside a user control. The host forwards each UserControl_
 * event entry to the indicator unchanged. The nested Bridge is the indicator's site and answers
 * every site call from the host: canvas, property reports, ambient font, events, size, child
 * timer, cursor and window shape. The constructor builds the bridge and the Timer1 child timer
 * before handing the bridge to the indicator. The destructor clears the timer callback and
 * detaches the site, so neither is used after the host goes. LibraryAboutBox is one process-wide
 * fallback for the about dialog.
 */
#include "controls/private/indicator_host.h"

#include <cmath>

#include <QCursor>
#include <QPixmap>

#include "platform/hosting/window_shape.h"

namespace kolvetra {

namespace hosting = platform::hosting;

// The site the indicator sees, answered by the user control. A separate object, because the
// site's members share their names with the user control's own.
class IndicatorHost::Bridge : public IndicatorSite {
public:
    explicit Bridge(IndicatorHost& host)
        : m_host(host)
    {
    }

    // The same canvas object is returned on every call, as the site's contract requires.
    QImage& Image() override { return m_host.Canvas(); }
    // Calls Canvas only for its effect on the host; the returned image is discarded.
    void Refresh() override { m_host.Canvas(); }
    void PropertyChanged(std::string_view name) override
    {
        m_host.PropertyChanged(std::string(name));
    }
    platform::com::StdFont AmbientFont() const override { return m_host.Ambient().font; }
    void RaiseEvent(int index, std::string_view name, MouseEventArgs* mouse) override
    {
        // An event is dropped when the host has no ControlEvent handler.
        if (m_host.ControlEvent)
            m_host.ControlEvent(index, name, mouse);
    }
    float Height() const override { return float(m_host.Height()); }
    // Twips are rounded to the nearest whole number, halves away from zero: 1234.5 becomes 1235.
    void SetWidth(float twips) override { m_host.SetWidth(int(std::lround(twips))); }
    void SetTimerInterval(std::int32_t milliseconds) override
    {
        m_host.m_timer.SetInterval(milliseconds);
    }
    void SetMousePointer(std::int16_t pointer) override { m_host.SetMousePointer(pointer); }
    void SetMouseIcon(const platform::com::Picture& icon) override
    {
        // An empty picture gives the default cursor; otherwise the icon's image becomes the
        // cursor's pixmap.
        m_host.SetMouseIcon(icon.IsNone() ? QCursor() : QCursor(QPixmap::fromImage(icon.Image())));
    }
    int SetWindowRgn(platform::gdi::HRGN region, bool redraw) override
    {
        return hosting::SetWindowRgn(m_host.hWnd(), region, redraw);
    }
    void ShowAboutBox() override
    {
        // The host's own AboutBox comes first, then the library-wide one; with neither set,
        // nothing is shown.
        if (m_host.AboutBox)
            m_host.AboutBox();
        else if (LibraryAboutBox())
            LibraryAboutBox()();
    }

private:
    IndicatorHost& m_host;
};

std::function<void()>& LibraryAboutBox()
{
    // A function-local static, created on the first call and shared by every host in the process.
    static std::function<void()> about;
    return about;
}

IndicatorHost::IndicatorHost(std::unique_ptr<IndicatorControl> indicator)
    : m_indicator(std::move(indicator))
    , m_bridge(std::make_unique<Bridge>(*this))
    , m_timer(AddTimer("Timer1", 0, true))
{
    // An indicator that measures in pixels gets a pixel scale mode, so its sizes are not taken as
    // twips.
    if (m_indicator->MeasuresInPixels())
        SetScaleMode(hosting::vbPixels);
    // Each tick of the child timer runs the indicator's Timer1_Timer.
    m_timer.Timer = [this] { m_indicator->Timer1_Timer(); };
    // The site is handed over last, after the timer callback is in place.
    m_indicator->SetSite(m_bridge.get());
}

IndicatorHost::~IndicatorHost()
{
    // Cleared before the site is detached, so a tick arriving during teardown calls nothing.
    m_timer.Timer = nullptr;
    m_indicator->SetSite(nullptr);
}

// Each UserControl_ entry passes the call, and for mouse events the by-reference arguments,
// straight to the indicator.
void IndicatorHost::UserControl_InitProperties()
{
    m_indicator->UserControl_InitProperties();
}

void IndicatorHost::UserControl_ReadProperties(const platform::com::PropertyBag& bag)
{
    m_indicator->UserControl_ReadProperties(bag);
}

void IndicatorHost::UserControl_WriteProperties(platform::com::PropertyBag& bag)
{
    m_indicator->UserControl_WriteProperties(bag);
}

void IndicatorHost::UserControl_Resize()
{
    m_indicator->UserControl_Resize();
}

void IndicatorHost::UserControl_Show()
{
    m_indicator->UserControl_Show();
}

void IndicatorHost::UserControl_Click()
{
    m_indicator->UserControl_Click();
}

void IndicatorHost::UserControl_DblClick()
{
    m_indicator->UserControl_DblClick();
}

void IndicatorHost::UserControl_MouseDown(std::int16_t& button, std::int16_t& shift, float& x,
                                          float& y)
{
    m_indicator->UserControl_MouseDown(button, shift, x, y);
}

void IndicatorHost::UserControl_MouseMove(std::int16_t& button, std::int16_t& shift, float& x,
                                          float& y)
{
    m_indicator->UserControl_MouseMove(button, shift, x, y);
}

void IndicatorHost::UserControl_MouseUp(std::int16_t& button, std::int16_t& shift, float& x,
                                        float& y)
{
    m_indicator->UserControl_MouseUp(button, shift, x, y);
}

} // namespace kolvetra

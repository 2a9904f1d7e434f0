/*
 * Form is a top-level window that owns its controls and timers and turns window-system actions
 * into the form events Load, QueryUnload and Unload. Each table row passes through MakeControl,
 * which picks the class from the kind and flag bits, and then through Place, which finds the
 * container, applies font, colours, geometry and state, and takes ownership. The FormWindow widget
 * sends a user's close into CloseRequested, and any hide of it ends a modal Show. Show loads the
 * form first when it is not loaded, positions it once, and for vbModal runs a nested event loop
 * until the window is hidden.
 */
#include "form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/errors/run_time_error.h"
#include "platform/forms/buttons.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/file_lists.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/picture.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/slider.h"
#include "platform/forms/tab_dialog.h"
#include "platform/forms/text_box.h"
#include "platform/forms/twips.h"

namespace platform::forms {

class Form::FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form)
        : m_form(form)
    {
    }

protected:
    // A close from the title bar runs QueryUnload and Unload with vbFormControlMenu; ignoring the
    // event keeps the window open when a handler set cancel.
    void closeEvent(QCloseEvent* event) override
    {
        if (m_form.CloseRequested(vbFormControlMenu))
            event->accept();
        else
            event->ignore();
    }

    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        // Every hide, whether from Hide, Unload or an accepted close, ends a running modal Show so
        // that its loop.exec() returns.
        if (m_form.m_modalLoop)
            m_form.m_modalLoop->quit();
    }

private:
    Form& m_form;
};

namespace detail {
int SuspendHandlerDepth();
void ResumeHandlerDepth(int saved);
} // namespace detail

namespace {

// The flag bits choose constructor arguments: kMultiLine and kSorted pass true when set, and
// kNoBorder passes false for the border argument. A kind outside the switch reaches the throw.
std::unique_ptr<Control> MakeControl(const ControlDef& def)
{
    switch (def.kind) {
    case Kind::Label:
        return std::make_unique<Label>();
    case Kind::TextBox:
        return std::make_unique<TextBox>((def.flags & kMultiLine) != 0);
    case Kind::RichTextBox:
        return std::make_unique<RichTextBox>();
    case Kind::ComboBox:
        return std::make_unique<ComboBox>(ComboBox::DropDownCombo, (def.flags & kSorted) != 0);
    case Kind::DropDownList:
        return std::make_unique<ComboBox>(ComboBox::DropDownList, (def.flags & kSorted) != 0);
    case Kind::ListBox:
        return std::make_unique<ListBox>((def.flags & kSorted) != 0);
    case Kind::Frame:
        return std::make_unique<Frame>((def.flags & kNoBorder) == 0);
    case Kind::CheckBox:
        return std::make_unique<CheckBox>();
    case Kind::OptionButton:
        return std::make_unique<OptionButton>();
    case Kind::PictureBox:
        return std::make_unique<PictureBox>((def.flags & kNoBorder) == 0);
    case Kind::Image:
        return std::make_unique<Image>();
    case Kind::Line:
        return std::make_unique<Line>();
    case Kind::CommandButton:
        return std::make_unique<CommandButton>();
    case Kind::Slider:
        return std::make_unique<Slider>();
    case Kind::ListView:
        return std::make_unique<ListView>();
    case Kind::TabDialog:
        return std::make_unique<TabDialog>();
    case Kind::DirListBox:
        return std::make_unique<DirListBox>();
    case Kind::FileListBox:
        return std::make_unique<FileListBox>();
    }
    throw std::invalid_argument(std::string("unknown control kind for ") + def.name);
}

} // namespace

Form::Form(std::string name)
    : m_name(std::move(name))
    , m_window(new FormWindow(*this))
{
    // A close only hides the window; the Form owns it and deletes it in its destructor.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    ApplyWindowFlags();
    SetBackColor(m_backColor);
    m_window->setFont(ToQFont(m_font));
}

Form::~Form()
{
    // Children go before their containers, and all of them before the window.
    while (!m_controls.empty())
        m_controls.pop_back();
    m_timers.clear();
    delete m_window;
}

QWidget* Form::Window() const
{
    return m_window;
}

// The page is ignored, because controls placed on the form itself go straight onto its window.
QWidget* Form::ClientArea(int)
{
    return m_window;
}

// If the container lookup throws, nothing has been set yet and `owned` destroys the new control.
void Form::Place(std::unique_ptr<Control> owned, const ControlDef& def)
{
    Control& control = *owned;
    Container* container = this;
    if (def.container && *def.container) {
        // The lookup only searches rows placed earlier, and it also throws when the name belongs
        // to a control that is not a Container, such as a Label.
        container = dynamic_cast<Container*>(Find(def.container));
        if (!container)
            throw std::invalid_argument(std::string("no container ") + def.container + " for " +
                                        def.name);
    }
    control.SetName(def.name);
    // The font starts as the form's font at the moment of placing. The row's name and size replace
    // it only when given (size above 0), while bold always comes from the row.
    Font font = m_font;
    if (def.font.name)
        font.name = def.font.name;
    if (def.font.size > 0)
        font.size = def.font.size;
    font.SetBold(def.font.bold);
    control.SetFont(font);
    // kDefaultColor leaves the control's own colour in place.
    if (def.fore != kDefaultColor)
        control.SetForeColor(def.fore);
    if (def.back != kDefaultColor)
        control.SetBackColor(def.back);
    control.ApplyDesignGeometry(def);
    control.ApplyDesign(def);
    control.SetVisible((def.flags & kHidden) == 0);
    control.SetEnabled((def.flags & kDisabled) == 0);
    m_controls.push_back(std::move(owned));
    control.SetContainer(*container, def.page);
}

// The reference stays valid after further rows are added, because the vector holds unique_ptrs and
// growing it moves only the pointers.
Control& Form::Create(const ControlDef& def)
{
    std::unique_ptr<Control> owned = MakeControl(def);
    Control& control = *owned;
    Place(std::move(owned), def);
    return control;
}

void Form::Create(std::span<const ControlDef> table)
{
    for (const ControlDef& def : table)
        Create(def);
}

TimerControl& Form::AddTimer(const std::string& name, int interval, bool enabled)
{
    m_timers.push_back(std::make_unique<TimerControl>(name, interval, enabled));
    return *m_timers.back();
}

// A linear scan in creation order: with duplicate names the first row wins. Timers are not
// searched.
Control* Form::Find(const std::string& name) const
{
    for (const auto& control : m_controls) {
        if (control->Name() == name)
            return control.get();
    }
    return nullptr;
}

TimerControl* Form::FindTimer(const std::string& name) const
{
    for (const auto& timer : m_timers) {
        if (timer->Name() == name)
            return timer.get();
    }
    return nullptr;
}

void Form::SetCaption(const std::string& caption)
{
    m_caption = caption;
    m_window->setWindowTitle(ToQt(caption));
}

void Form::SetBorderStyle(BorderStyle style)
{
    m_border = style;
    ApplyWindowFlags();
}

void Form::ApplyWindowFlags()
{
    Qt::WindowFlags flags;
    switch (m_border) {
    case BorderStyle::None:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case BorderStyle::FixedSingle:
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case BorderStyle::FixedDialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case BorderStyle::FixedToolWindow:
    case BorderStyle::SizableToolWindow:
        flags =
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case BorderStyle::Sizable:
        flags = Qt::Window;
        break;
    }
    // setWindowFlags hides a visible widget, so its visibility is recorded and it is shown again
    // afterwards.
    bool shown = m_window->isVisible();
    m_window->setWindowFlags(flags);
    // The client size is applied again because the border decides between fixed and resizable
    // limits.
    SetClientSize(m_clientWidth, m_clientHeight);
    if (shown)
        m_window->show();
}

void Form::SetClientSize(int widthTwips, int heightTwips)
{
    // A negative size raises 380 before anything changes.
    if (widthTwips < 0 || heightTwips < 0)
        platform::Raise(380);
    m_clientWidth = widthTwips;
    m_clientHeight = heightTwips;
    QSize size(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    bool fixed = m_border != BorderStyle::Sizable && m_border != BorderStyle::SizableToolWindow;
    if (fixed) {
        m_window->setFixedSize(size);
    } else {
        // Limits left by an earlier fixed border are lifted first; otherwise resize would stay
        // pinned to the old fixed size.
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_window->resize(size);
    }
}

void Form::SetBackColor(OleColor colour)
{
    m_backColor = colour;
    QPalette pal = m_window->palette();
    pal.setColor(QPalette::Window, ToQColor(colour));
    pal.setColor(QPalette::Button, ToQColor(colour));
    m_window->setPalette(pal);
    // Without auto-fill the widget does not paint its own Window colour.
    m_window->setAutoFillBackground(true);
}

bool Form::RaiseForm(const char* event, const std::function<void()>& handler)
{
    // The event is logged as, for example, "frmMain.Form_Load".
    return RaiseEvent(m_name + ".Form_" + event, handler);
}

bool Form::Load()
{
    if (m_loaded)
        return true;
    // m_loaded is set before the handler runs, so a Load called from within Form_Load returns
    // true. The form also stays loaded when Form_Load raised an error.
    m_loaded = true;
    FocusFirstControl();
    return RaiseForm("Load", [this] { Form_Load(); });
}

// A form loaded anew was a new instance, its focus on the first control in tab order; here
// the window outlives an unload and would keep the control that had the focus last.
void Form::FocusFirstControl()
{
    // The walk follows the focus chain from the window until it wraps back to it. isVisibleTo lets
    // it work while the window is still hidden, and isAncestorOf skips widgets of other windows in
    // the chain.
    for (QWidget* w = m_window->nextInFocusChain(); w && w != m_window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m_window) &&
            m_window->isAncestorOf(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Form::PlaceOnScreen(Form* owner)
{
    QRect frame = m_window->frameGeometry();
    QRect area;
    // Owner with an owner centres on the owner; Owner without one falls back to the screen. Manual
    // and WindowsDefault leave `area` invalid, so the window is not moved. Example: for an area at
    // (0,0) of 1920 by 1040, center() is (959,519), so a 400 by 300 frame moves to (759,369).
    if (m_startUp == vbStartUpOwner && owner)
        area = owner->Window()->frameGeometry();
    else if (m_startUp == vbStartUpScreen || m_startUp == vbStartUpOwner)
        area = (m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen())
                   ->availableGeometry();
    if (area.isValid())
        m_window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void Form::Show(int modal, Form* owner)
{
    // When Form_Load raised an error, the form is not shown.
    if (!m_loaded && !Load())
        return;
    if (owner && m_window->parentWidget() != owner->Window()) {
        Qt::WindowFlags flags = m_window->windowFlags();
        // Passing the current flags keeps the window a separate window above its owner rather than
        // a child inside it.
        m_window->setParent(owner->Window(), flags);
    }
    // Positioning happens only on the first Show, so a window the user moved keeps its place when
    // it is shown again.
    if (!m_placed) {
        m_placed = true;
        m_window->ensurePolished();
        PlaceOnScreen(owner);
    }
    if (modal == vbModal) {
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->show();
        QEventLoop loop;
        m_modalLoop = &loop;
        // The handler depth is set aside while the nested loop runs and is handed back after it.
        int depth = detail::SuspendHandlerDepth();
        loop.exec();
        detail::ResumeHandlerDepth(depth);
        // m_modalLoop points at the stack-local loop only while exec runs.
        m_modalLoop = nullptr;
        m_window->setWindowModality(Qt::NonModal);
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void Form::Hide()
{
    m_window->hide();
}

bool Form::Visible() const
{
    return m_window->isVisible();
}

bool Form::CloseRequested(int unloadMode)
{
    // One cancel flag is shared by both handlers: a nonzero value from QueryUnload skips Unload. A
    // handler that ends in an error still counts whatever cancel it set before the error.
    int cancel = 0;
    RaiseForm("QueryUnload", [&] { Form_QueryUnload(cancel, unloadMode); });
    if (cancel)
        return false;
    RaiseForm("Unload", [&] { Form_Unload(cancel); });
    if (cancel)
        return false;
    // The window is not hidden here; an accepted close event or Unload hides it.
    m_loaded = false;
    return true;
}

bool Form::Unload()
{
    // An unloaded form raises no events.
    if (!m_loaded)
        return true;
    if (!CloseRequested(vbFormCode))
        return false;
    m_window->hide();
    return true;
}

} // namespace platform::forms
